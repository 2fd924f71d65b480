"use strict";
// What authors bring in themselves, as a learner meets it in headless Chromium: embed codes whose quotes,
// backslashes and line breaks reach the page as the author pasted them (their double quotes once became
// apostrophes, so that title="Bob's clip" named the frame "Bob"), embed codes that leave an element open
// before a text box and a question (which they once took along), a link to a container that holds only an
// empty container (it led to "This screen could not be loaded."), an embed code that writes the end of its
// box (what followed it read as the program's markup), and videos of the kinds a browser plays
// itself, which were never published. The clips are made here, by the browser's own recorder.
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { serve } = require("./lib/serve");
const course = require("./lib/course");
const { PATIENCE, launch, freshPage, onScreen } = require("./lib/browser");

const shots = process.env.CORV_RUNTIME_OUT || path.join(course.repo, "build", "tests", "runtime");
let browser, server, work;

after(async () => course.closeAll({ browser, server, root: work }));

// A short clip of a moving colour, recorded by the browser in the container and codec given.
async function recordClip(page, mimeType) {
    const base64 = await page.evaluate(async type => {
        const canvas = document.createElement("canvas");
        canvas.width = 64;
        canvas.height = 48;
        const g = canvas.getContext("2d");
        const recorder = new MediaRecorder(canvas.captureStream(25), { mimeType: type });
        const parts = [];
        recorder.ondataavailable = e => parts.push(e.data);
        const stopped = new Promise(resolve => { recorder.onstop = resolve; });
        recorder.start();
        for (let frame = 0; frame < 15; ++frame) {
            g.fillStyle = "rgb(" + (frame * 16) + ",100,200)";
            g.fillRect(0, 0, 64, 48);
            await new Promise(resolve => setTimeout(resolve, 40));
        }
        recorder.stop();
        await stopped;
        const bytes = new Uint8Array(await new Blob(parts).arrayBuffer());
        let text = "";
        for (const b of bytes)
            text += String.fromCharCode(b);
        return btoa(text);
    }, mimeType);
    return Buffer.from(base64, "base64");
}

// The course, published with the clips the browser recorded, and served.
async function published() {
    if (server)
        return;
    browser = await launch();
    const recorderPage = await browser.newPage();
    const clips = {
        "clips/clip.mp4": await recordClip(recorderPage, "video/mp4;codecs=avc1"),
        "clips/clip.webm": await recordClip(recorderPage, "video/webm;codecs=vp8")
    };
    await recorderPage.close();
    work = course.publish("authoredmedia", "standalone", clips);
    server = await serve(path.join(work, "out"));
}

async function openScreen(label) {
    await published();
    const { ids } = JSON.parse(fs.readFileSync(path.join(work, "order.json"), "utf8"));
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await page.evaluate(to => kvx.gotoNewPage(to), ids[label]);
    await onScreen(page, ids[label]);
    return page;
}

test("embed codes reach the page with the author's quotes, backslashes and line breaks", async () => {
    const page = await openScreen("1");
    const shown = await page.evaluate(() => {
        const attributes = e => Object.fromEntries([...e.attributes].map(a => [a.name, a.value]));
        const frame = document.querySelector("#kvxScreen iframe");
        const [said, where, words] = document.querySelectorAll("#kvxScreen p");
        return {
            frame: attributes(frame),
            said: [attributes(said), said.textContent],
            where: [attributes(where), where.textContent],
            words: [attributes(words), words.textContent]
        };
    });
    assert.deepEqual(shown, {
        frame: { width: "320", height: "180", src: "about:blank", title: "Bob's clip" },
        said: [{ title: "it's" }, "He said \"hi\""],
        where: [{ class: "path", title: "C:\\Courses" }, "C:\\Courses\\new"],
        // The run-time's words in braces and its calls through the parent frame are its own markup's, not
        // an embed code's: they once came out "Print" and "kvx.".
        words: [{ title: "{print}", "data-call": "parent.kvx.popup()" }, "Press {print} or call parent.kvx.print()"]
    });
    // The frame's accessible name is the author's title, whole.
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const names = [];
    const walk = node => {
        if (node.role === "Iframe" || node.role === "iframe")
            names.push(node.name);
        (node.children || []).forEach(walk);
    };
    walk(tree);
    assert.deepEqual(names, ["Bob's clip"]);
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, "authored-embeds.png") });
    assert.deepEqual(page.watcher.take(), [], "problems while showing the embed codes");
    await page.close();
});

// Guards the components after an embed code that leaves open an element whose content runs to its end tag:
// the frame, text area, title, example, noscript style or comment took the screen's text box and question
// along, so that the learner saw neither and could not answer the question that counts. On each screen the
// text shows and the question is answered and scores; the embed codes that close what they open show as
// before (the frame; the tracking picture of a noscript, which is never fetched).
test("an embed code that leaves an element open takes nothing after it along", async () => {
    const page = await openScreen("4");
    const { ids } = JSON.parse(fs.readFileSync(path.join(work, "order.json"), "utf8"));
    const table = [
        // screen, what its embed code leaves open or closes, frames on the screen
        ["4", "a frame", 1], ["5", "a text area", 0], ["6", "a title", 0], ["7", "an example", 0],
        ["8", "a style in a noscript", 0], ["9", "a comment", 0], ["10", "nothing: a tracking picture", 0],
        ["11", "nothing: a frame", 1], ["12", "a box the program writes, after the end of its own", 0]
    ];
    for (const [label, what, frames] of table) {
        await page.evaluate(to => kvx.gotoNewPage(to), ids[label]);
        await onScreen(page, ids[label]);
        const shown = await page.evaluate(text => {
            const screen = document.getElementById("kvxScreen");
            const box = [...screen.querySelectorAll("p")].find(p => p.textContent === text);
            return { text: !!box && box.checkVisibility(), options: screen.querySelectorAll("#option0, #option1").length,
                     frames: screen.querySelectorAll("iframe").length, pictures: screen.querySelectorAll("img").length };
        }, "The text after embed " + label);
        assert.deepEqual(shown, { text: true, options: 2, frames, pictures: 0 }, "screen " + label + ", " + what);
        await page.click("#kvxScreen #option1");
        await page.click("#kvxScreen .kvxDone");
        await page.waitForFunction(id => kvxRuntime.screenRight(id) !== null, {}, ids[label]);
        if (await page.$(".kvxFeedback")) {
            await page.click(".kvxFeedbackOk");
            await page.waitForFunction(() => !document.querySelector(".kvxFeedback"));
        }
        assert.equal(await page.evaluate(id => kvxRuntime.screenRight(id), ids[label]), true, "screen " + label + ", " + what);
    }
    assert.equal(await page.evaluate(() => kvxRuntime.score()), 100);
    assert.deepEqual(page.watcher.take(), [], "problems on the screens of open embed codes");
    await page.close();
});

// Guards an embed code that writes the end of its box and the start of another, as the program writes them:
// what stood between them was read as the program's own markup, its "{print}" made the word and its
// "parent.kvx." cut. The code stays in its own box, as the browser reads that code alone, and the box is
// the one the program placed.
test("an embed code that writes the end of its box stays in it, byte for byte", async () => {
    const page = await openScreen("12");
    const code = "</div><p title='{print}'>parent.kvx.go</p><div style='position:absolute; left:0px; top:0px;'>";
    const shown = await page.evaluate(written => {
        const screen = /** @type {HTMLElement} */ (document.getElementById("kvxScreen"));
        const p = [...screen.querySelectorAll("p")].find(e => e.textContent.includes("kvx.go"));
        const box = p && p.closest("#kvxScreen > div");
        const alone = document.createElement("template");
        alone.innerHTML = written;
        return {
            said: p ? [p.title, p.textContent] : null,
            box: box ? [box.getAttribute("style"), box.innerHTML] : null,
            alone: alone.innerHTML
        };
    }, code);
    assert.deepEqual(shown.said, ["{print}", "parent.kvx.go"]);
    assert.deepEqual(shown.box, ["position:absolute; left:10px; top:10px;", shown.alone]);
    assert.deepEqual(page.watcher.take(), [], "problems on the screen of the forged box");
    await page.close();
});

test("a link to a container holding only an empty container takes no click", async () => {
    const page = await openScreen("1");
    const link = await page.evaluate(() => {
        const caption = [...document.querySelectorAll("#kvxScreen div")].find(d => d.textContent === "To the empty part");
        return caption && { anchors: caption.querySelectorAll("a, [data-kvx-click]").length, id: kvxRuntime.current.id };
    });
    assert.ok(link, "the link's caption is on the screen");
    assert.equal(link.anchors, 0);
    await page.evaluate(() => [...document.querySelectorAll("#kvxScreen div")].find(d => d.textContent === "To the empty part").click());
    assert.equal(await page.evaluate(() => kvxRuntime.current.id), link.id);
    assert.equal(await page.evaluate(() => document.body.textContent.includes("could not be loaded")), false);
    assert.deepEqual(page.watcher.take(), [], "problems after the click");
    await page.close();
});

test("MPEG-4 and WebM videos are published and play", async () => {
    const page = await openScreen("2");
    const sources = await page.$$eval("#kvxScreen video", videos => videos.map(v => [v.getAttribute("src"), v.controls]));
    assert.deepEqual(sources, [["media/clip.mp4", true], ["media/talk.m4v", true], ["media/tour.webm", true]]);
    const played = await page.evaluate(async patience => {
        const out = [];
        for (const video of document.querySelectorAll("#kvxScreen video")) {
            video.muted = true;
            await video.play();
            // Until its time moves, it fails or it ends, however slow the machine; one that never moves is
            // told so below rather than waited for without end.
            await new Promise(resolve => {
                const look = () => (video.currentTime > 0 || video.error || video.ended) && resolve();
                for (const event of ["timeupdate", "error", "ended"])
                    video.addEventListener(event, look);
                setTimeout(resolve, patience);
                look();
            });
            out.push({ src: video.getAttribute("src"), width: video.videoWidth, moved: video.currentTime > 0,
                       error: video.error && video.error.message });
            video.pause();
        }
        return out;
    }, PATIENCE);
    assert.deepEqual(played, [
        { src: "media/clip.mp4", width: 64, moved: true, error: null },
        { src: "media/talk.m4v", width: 64, moved: true, error: null },
        { src: "media/tour.webm", width: 64, moved: true, error: null }
    ]);
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, "authored-videos.png") });
    assert.deepEqual(page.watcher.take(), [], "problems while playing the videos");
    await page.close();
});
