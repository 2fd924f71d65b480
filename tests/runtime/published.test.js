"use strict";
// Published courses that once could not be used or ran what the author typed: a course whose outline
// begins with a container, walked in headless Chromium screen by screen with no request failing; and a
// course in which every author text of every component kind holds markup that would run a handler, quotes
// and backslashes: no handler runs, no element of theirs appears and each text shows as typed.
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { serve } = require("./lib/serve");
const course = require("./lib/course");
const { pathToFileURL } = require("url");
const { launch, freshPage, onScreen, runDue } = require("./lib/browser");
const { axeViolations, checked } = require("./lib/axe");

const opened = [];
let browser;

after(async () => {
    console.log("axe-core checked " + checked.states + " page states");
    for (const o of opened)
        await course.closeAll(o);
    await course.closeAll({ browser });
});

// Publishes a course of the kind, once, and serves it.
const servers = new Map();
async function published(kind, target = "standalone") {
    const key = kind + " " + target;
    if (!servers.has(key)) {
        const work = course.publish(kind, target);
        const server = await serve(path.join(work, "out"));
        opened.push({ server, root: work });
        server.work = work;
        servers.set(key, server);
    }
    browser = browser || await launch();
    return servers.get(key);
}

// Everything of the screen a learner meets as text: what it reads, and the names and values of its
// elements, with white space as the browser shows it.
function shownTexts() {
    const main = document.getElementById("kvxMain");
    const out = [main.textContent, main.getAttribute("aria-label") || "", document.getElementById("kvxTop").textContent];
    for (const e of main.querySelectorAll("*"))
        for (const name of ["alt", "title", "value", "aria-label", "summary", "placeholder"])
            if (e.hasAttribute(name))
                out.push(e.getAttribute(name));
    for (const input of main.querySelectorAll("input, textarea"))
        out.push(input.value);
    return out.map(t => t.replace(/\u00a0/g, " ").replace(/\s+/g, " "));
}

// Whether anything of the author's markup came alive: the handler's mark, or an element it brought.
function hacked() {
    return window.kvxHacked !== undefined || document.querySelectorAll("img[src='x'], #kvxMain p p").length > 0;
}

test("a course without menus that begins with a container shows its screens in the outline's order", async () => {
    const server = await published("container");
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await onScreen(page, "0_1");
    const walked = [await page.$eval("#kvxScreen", e => e.textContent.trim())];
    const violations = await axeViolations(page, "0_1");
    for (const id of ["0_2", "0_4", "0_5"]) {
        await page.click("#kvxNext");
        await onScreen(page, id);
        walked.push(await page.$eval("#kvxScreen", e => e.textContent.trim()));
        violations.push(...await axeViolations(page, id));
    }
    assert.deepEqual(violations, [], "accessibility");
    assert.deepEqual(walked, ["This is screen 1_1.", "This is screen 1_2.", "This is screen 3.", "This is screen 3_1."]);
    assert.deepEqual(page.watcher.take(), [], "problems while walking the course");
    await page.close();
});

test("hostile author texts of every component kind show as typed and run nothing", async () => {
    const server = await published("hostile");
    const { texts, screens } = JSON.parse(fs.readFileSync(path.join(server.work, "hostile.json"), "utf8"));
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    const ids = Object.keys(screens);
    assert.equal(ids.length, 8);
    const violations = [];
    for (const id of ids) {
        await page.evaluate(to => kvx.gotoNewPage(to), id);
        await onScreen(page, id);
        const shown = await page.evaluate(shownTexts);
        for (const label of screens[id])
            assert.ok(shown.some(t => t.includes(texts[label])), "screen " + id + " shows " + label + " as typed: " +
                      JSON.stringify(shown));
        assert.ok(shown.some(t => t.includes(texts.course)), "the course name shows as typed");
        assert.equal(await page.evaluate(hacked), false, "markup of the texts on " + id + " came alive");
        violations.push(...await axeViolations(page, "hostile " + id));
    }
    assert.deepEqual(violations, [], "accessibility");
    // The glossary term linked from the first screen, and a question's feedback.
    await page.evaluate(() => kvx.gotoNewPage("0_0"));
    await onScreen(page, "0_0");
    await page.click("#kvxScreen a.glossaryLink");
    await page.waitForSelector(".kvxGlossary .kvxGlossaryTerm");
    assert.deepEqual(await page.$eval(".kvxGlossary", d => [d.querySelector(".kvxGlossaryTerm").textContent,
                                                          d.querySelector(".kvxGlossaryText").textContent.trim()]),
                     [texts.term, texts.termtext]);
    await page.keyboard.press("Escape");
    await page.evaluate(() => kvx.gotoNewPage("0_1q"));
    await onScreen(page, "0_1q");
    await page.click("#kvxScreen #option1");
    await page.click("#kvxScreen .kvxDone");
    await page.waitForSelector(".kvxFeedback");
    assert.ok((await page.$eval(".kvxFeedback", e => e.textContent)).includes(texts.wrong), "the feedback shows as typed");
    assert.equal(await page.evaluate(hacked), false);
    assert.deepEqual(page.watcher.take(), [], "problems while showing the hostile texts");
    await page.close();
});

// The pages of a published course, each checked for its policy: script only from the course's own files
// (no inline script, no eval), no plug-in and no base elsewhere, whatever an embed code brings; and no
// inline script, handler or script address in the page itself.
function checkPagePolicies(out, expected) {
    const pages = fs.readdirSync(out, { recursive: true }).filter(f => /\.(htm|html|hta)$/i.test(f))
        .map(f => f.split(path.sep).join("/"));
    for (const page of expected)
        assert.ok(pages.includes(page), page + " among " + pages);
    for (const page of pages) {
        const text = fs.readFileSync(path.join(out, page), "utf8");
        const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(text);
        assert.ok(policy && /script-src 'self'/.test(policy[1]) && !/unsafe-inline|unsafe-eval/.test(policy[1]), page);
        assert.ok(/object-src 'none'/.test(policy[1]) && /base-uri 'self'/.test(policy[1]), page);
        assert.doesNotMatch(text, /<script(?![^>]*\bsrc=)[^>]*>|\son[a-z]+\s*=|javascript:/i, page);
    }
}

// Guards the pages the program writes for a course, for every target (the sign-in and registration pages of
// a web course among them): each carries the policy above; and the course still works opened from the
// disk, where its pages and script files are all file:// addresses.
test("the generated pages allow no inline script, and a course opened from the disk still runs", async () => {
    const server = await published("container");
    const out = path.join(server.work, "out");
    const coursePages = ["index.htm", "content/ind.htm", "content/outline.htm", "content/done.htm", "content/end.htm", "content/nav.htm"];
    checkPagePolicies(out, coursePages);
    for (const [target, more] of [["web", ["content/signin.htm", "content/register.htm"]], ["scorm2004", []]]) {
        const work = course.publish("container", target);
        opened.push({ root: work });
        checkPagePolicies(path.join(work, "out"), [...coursePages, ...more]);
    }
    const page = await freshPage(browser, "file://");
    await page.goto(pathToFileURL(path.join(out, "index.htm")).href, { waitUntil: "load" });
    await Promise.all([page.waitForNavigation(), page.click("#kvxStartLink")]);
    await onScreen(page, "0_1");
    await page.click("#kvxNext");
    await onScreen(page, "0_2");
    await page.click("#kvxOutlineButton");
    const frame = await (await page.waitForSelector("#kvxOutline iframe")).contentFrame();
    await frame.waitForSelector(".kvxTree a");
    await frame.focus(".kvxTree a");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.getElementById("kvxOutline"));
    assert.deepEqual(page.watcher.take(), [], "problems in the course opened from the disk");
    await page.close();
});

// The text a screen shows.
const screenText = page => page.$eval("#kvxScreen", e => e.textContent.trim());
const containers = work => JSON.parse(fs.readFileSync(path.join(work, "order.json"), "utf8"));

// Guards the topics of a menu that hold containers (an empty one at a topic's start or in its middle, a
// full one at its start or in its middle, holding another): a topic starting with an empty container showed
// an empty menu and its screens could not be reached, one starting with a full container counted as
// completed after one of its two screens, an empty container in the middle led Next to a missing page, and
// so did a link aimed at a container. Each topic is entered from the menu and walked to its end with Next,
// screen by screen (the first from the menu's Next), and counts as completed only then; the links to
// containers show their first screen.
test("menu topics that hold containers are walked screen by screen and completed whole", async () => {
    const server = await published("menucontainers");
    const { order, ids, links } = containers(server.work);
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await onScreen(page, ids["1"]);
    const cards = () => page.$$eval(".kvxMenu .kvxTopic", bs => bs.map(b => [b.querySelector(".kvxTopicTitle").textContent,
                                                                            b.classList.contains("kvxTopicDone")]));
    const { innerMenu } = links;
    delete links.innerMenu;
    assert.deepEqual(await cards(), [...order, innerMenu].map((t, k) => ["Topic " + (k + 1), false]));

    // Seeing the first screen of a topic that starts with a container does not complete it.
    await page.click(".kvxMenu li:nth-child(2) .kvxTopic");
    await onScreen(page, ids[order[1][0]]);
    await page.click("#kvxMenuButton");
    await onScreen(page, ids["1"]);
    assert.equal((await cards())[1][1], false, "a topic seen in part is not completed");

    for (let k = 0; k < order.length; ++k) {
        // Next on the menu enters the first topic not yet completed; the others are entered from their cards.
        if (k === 0)
            await page.click("#kvxNext");
        else
            await page.click(".kvxMenu li:nth-child(" + (k + 1) + ") .kvxTopic");
        for (const [i, label] of order[k].entries()) {
            if (i > 0) {
                assert.equal(await page.$eval("#kvxNext", b => b.disabled), false, "Next on " + order[k][i - 1]);
                await page.click("#kvxNext");
            }
            await onScreen(page, ids[label]);
            assert.ok((await screenText(page)).startsWith("This is screen " + label + "."), label);
        }
        // The end of the topic leads back to its menu, where it is completed.
        await page.click("#kvxNext");
        await onScreen(page, ids["1"]);
        assert.deepEqual((await cards()).map(c => c[1]), [...order, innerMenu].map((t, j) => j <= k), "completed after topic " + (k + 1));
    }

    // The fifth topic holds a menu: Next leads through each of its topics and back to it, and the outer topic
    // is completed once they all are.
    await page.click(".kvxMenu li:nth-child(5) .kvxTopic");
    for (const label of [innerMenu, innerMenu.replace(/_1$/, "_2_1"), innerMenu, innerMenu.replace(/_1$/, "_3_1"), innerMenu]) {
        await onScreen(page, ids[label]);
        if (label === innerMenu)
            assert.equal((await cards())[4], undefined, "the inner menu shows its own topics");
        await page.click("#kvxNext");
    }
    await onScreen(page, ids["1"]);
    assert.deepEqual((await cards()).map(c => c[1]), [true, true, true, true, true]);

    for (const [from, to] of Object.entries(links)) {
        for (const text of ["To topic 2", "To its part"]) {
            await page.evaluate(id => kvx.gotoNewPage(id), ids[from]);
            await onScreen(page, ids[from]);
            const [link] = await page.$$("xpath/.//a[contains(., '" + text + "')]");
            await link.click();
            await onScreen(page, ids[to]);
            assert.ok((await screenText(page)).startsWith("This is screen " + to + "."), to);
        }
    }
    assert.deepEqual(page.watcher.take(), [], "problems while walking the course (a missing page among them)");
    await page.close();
});

// Guards the same layouts below folders of a course without menus: Next walks every screen in the outline's
// order (a folder's screens after it, not after the folders that follow), never a container, and the link
// to a container shows its first screen.
test("a course without menus walks the screens below its folders' containers in the outline's order", async () => {
    const server = await published("plaincontainers");
    const { order, ids, links } = containers(server.work);
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    for (const [i, label] of order.entries()) {
        if (i > 0)
            await page.click("#kvxNext");
        await onScreen(page, ids[label]);
        assert.ok((await screenText(page)).startsWith("This is screen " + label + "."), label);
    }
    for (const [from, to] of Object.entries(links)) {
        await page.evaluate(id => kvx.gotoNewPage(id), ids[from]);
        await onScreen(page, ids[from]);
        await page.click("#kvxScreen a[data-kvx-click]");
        await onScreen(page, ids[to]);
    }
    assert.deepEqual(page.watcher.take(), [], "problems while walking the course (a missing page among them)");
    await page.close();
});

// Guards media whose names hold a blank, an apostrophe or an ampersand: the publish left them out and the
// page named them cut short, so the sounds were missing. Each is in the course under its name and plays
// from the page, and so does the picture.
test("sounds and pictures named with a blank, an apostrophe or an ampersand play from the page", async () => {
    const server = await published("medianames");
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await onScreen(page, "0_0");
    const sounds = await page.$$eval("#kvxScreen audio source", ss => ss.map(s => s.getAttribute("src")));
    assert.deepEqual(sounds, ["media/my%20talk.wav", "media/john%27s%20talk.wav", "media/a%26b%20talk.wav"]);
    for (const name of ["my talk.wav", "john's talk.wav", "a&b talk.wav"])
        assert.ok(fs.existsSync(path.join(server.work, "out", "content", "media", name)), name);
    const durations = await page.$$eval("#kvxScreen audio", async audios => Promise.all(audios.map(a => new Promise(resolve => {
        if (a.readyState >= 1)
            resolve(a.duration);
        a.addEventListener("loadedmetadata", () => resolve(a.duration));
        a.addEventListener("error", () => resolve(-1));
        a.load();
    }))));
    assert.deepEqual(durations.map(d => d > 0.4 && d < 0.6), [true, true, true], "durations " + durations);
    await page.evaluate(() => document.querySelector("#kvxScreen audio").play());
    await page.waitForFunction(() => !document.querySelector("#kvxScreen audio").paused);
    assert.ok(await page.$eval("#kvxScreen img", i => i.complete && i.naturalWidth === 80));
    assert.deepEqual(page.watcher.take(), [], "problems while playing the media");
    await page.close();
});

// Guards embed codes that try every way of running script, loading a plug-in or a document, or moving the
// page's base, srcdoc among them, and the hostile author texts beside them: with the page's policy on, the
// browser has nothing to refuse on any screen of the course (it reported each handler as it parsed the
// markup), and with the policy bypassed nothing runs anywhere (a srcdoc frame's handler did). Each page's
// policy forbids plug-ins and a foreign base.
test("the hostile course runs nothing and meets no policy, with the policy on and bypassed", async () => {
    const server = await published("hostile");
    const { screens, embed } = JSON.parse(fs.readFileSync(path.join(server.work, "hostile.json"), "utf8"));
    const text = fs.readFileSync(path.join(server.work, "out", "content", "ind.htm"), "utf8");
    const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(text)[1];
    assert.match(policy, /object-src 'none'/);
    assert.match(policy, /base-uri 'self'/);
    // Every screen of the course, the embed codes' screen last, so that its frames are the last thing shown.
    const ids = [...Object.keys(screens), embed];
    for (const bypass of [false, true]) {
        const mode = bypass ? "policy bypassed" : "policy on";
        const page = await freshPage(browser, server.base);
        await page.setBypassCSP(bypass);
        await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
        for (const id of ids) {
            await page.evaluate(to => kvx.gotoNewPage(to), id);
            await onScreen(page, id);
            assert.equal(await page.evaluate(hacked), false, "markup on " + id + " came alive, " + mode);
        }
        await page.click("#hostileAnchor");
        await page.focus("#kvxScreen input");
        await page.click("#kvxScreen details summary");
        await runDue(page);
        const left = await page.evaluate(() => ({
            hacked: window.kvxHacked === undefined ? "nothing ran" : window.kvxHacked,
            inert: document.querySelectorAll("#kvxScreen :is(script, object, embed, base, meta, link, animate, [srcdoc])").length,
            handlers: [...document.querySelectorAll("#kvxScreen *")].filter(e => [...e.attributes].some(a => /^on/i.test(a.name))).length,
            addresses: [...document.querySelectorAll("#kvxScreen [href], #kvxScreen [src], #kvxScreen [action], #kvxScreen [formaction], #kvxScreen [poster]")]
                .filter(e => ["href", "src", "action", "formaction", "poster", "xlink:href"].some(n => /script:/i.test(e.getAttribute(n) || ""))).length,
            base: document.baseURI
        }));
        assert.deepEqual(left, { hacked: "nothing ran", inert: 0, handlers: 0, addresses: 0, base: server.base + "content/ind.htm" }, mode);
        const problems = page.watcher.take();
        assert.deepEqual(problems, [], problems.filter(p => /policy violation/.test(p)).length + " policy violations or other problems, " + mode);
        await page.close();
    }
});

// Guards the forms of embed codes: once their script address was taken out, sending one went to the course
// page itself, which started the course again at its first screen, and one aimed at the top window would have
// taken the course page away. Sending them by their button, by Enter in a field and by an image button
// leaves the learner on the screen.
test("a form in an embed code sends nothing and the learner stays on the screen", async () => {
    const server = await published("hostile");
    const { embed } = JSON.parse(fs.readFileSync(path.join(server.work, "hostile.json"), "utf8"));
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await page.evaluate(to => kvx.gotoNewPage(to), embed);
    await onScreen(page, embed);
    await page.evaluate(() => {
        window.kvxSent = [];
        window.addEventListener("submit", e => window.kvxSent.push([e.target.id, e.defaultPrevented]));
    });
    await page.click("#embedSend");
    await page.focus("#embedField");
    await page.keyboard.press("Enter");
    await page.click("#embedAway");
    await page.waitForFunction(() => window.kvxSent.length === 3);
    assert.deepEqual(await page.evaluate(() => window.kvxSent),
                     [["embedForm", true], ["embedForm", true], ["awayForm", true]], "every form was held back");
    // The same page, still on the screen: a form that went would have loaded the course page again.
    assert.deepEqual(await page.evaluate(() => [kvxRuntime.current.id, location.href, Array.isArray(window.kvxSent)]),
                     [embed, server.base + "content/ind.htm", true]);
    assert.deepEqual(page.watcher.take(), [], "problems while sending the forms");
    await page.close();
});

// Guards where a screen's form may go: nowhere the course page would follow it (the page itself, the top or
// parent window, a named window that is no frame of the screen); a new window, a frame of its own screen and
// a dialog's form do not touch the course page.
test("a screen's form goes only where it leaves the course page alone", async () => {
    const server = await published("hostile");
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await page.waitForFunction(() => window.kvxRuntime && kvxRuntime.current);
    const table = [
        // form attributes, submitter attributes, leaves the course page
        [{}, {}, true],
        [{ action: "https://example.invalid/" }, {}, true],
        [{ target: "_self" }, {}, true],
        [{ target: "_top" }, {}, true],
        [{ target: "_parent" }, {}, true],
        [{ target: "elsewhere" }, {}, true],
        [{ target: "_blank" }, {}, false],
        [{ target: " _BLANK " }, {}, false],
        [{ target: "_blank" }, { formtarget: "_self" }, true],
        [{}, { formtarget: "_blank" }, false],
        [{ target: "own" }, {}, false],
        [{ method: "dialog" }, {}, false],
        [{ method: "dialog" }, { formmethod: "post" }, true]
    ];
    const got = await page.evaluate(rows => rows.map(([formAttributes, buttonAttributes]) => {
        const screen = document.getElementById("kvxScreen");
        const frame = document.createElement("iframe");
        frame.name = "own";
        const form = document.createElement("form");
        const button = document.createElement("button");
        for (const [k, v] of Object.entries(formAttributes))
            form.setAttribute(k, v);
        for (const [k, v] of Object.entries(buttonAttributes))
            button.setAttribute(k, v);
        form.append(button);
        screen.append(frame, form);
        const leaves = kvxRuntime.leavesPage(form, button);
        frame.remove();
        form.remove();
        return leaves;
    }), table.map(([form, button]) => [form, button]));
    assert.deepEqual(got, table.map(row => row[2]));
    await page.close();
});

// Guards the parsing of screen markup: the browser checks each handler attribute against the page's policy as
// it parses it, into a template, a parsed or a new document alike, and reported those that a reading of the
// tags before parsing missed (SVG left at "</p>"). Each markup is parsed into nodes as the browser parses it
// without its handlers, and nothing else changes: texts, values and comments that merely hold "on", an
// author's text in a text area, a character of the kind the parser marks with; no policy report comes.
test("screen markup is parsed without its handlers and without a policy report, and otherwise as written", async () => {
    const server = await published("hostile");
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await page.waitForFunction(() => window.kvxRuntime && kvxRuntime.current);
    const table = [
        // markup, the same markup without its handlers
        ["<img src=x onerror=alert(1)>", "<img src=x>"],
        ["<img/onerror=x><img src=\"x\"onerror='y'><a href=\"#\" ONCLICK = \"x\">A</a>", "<img><img src=\"x\"><a href=\"#\">A</a>"],
        ["<iframe srcdoc=\"<img src=x onerror=parent.x=1>\" title=t></iframe>", "<iframe title=t></iframe>"],
        ["<svg onload=x><style><img src=x onerror=3></style></svg>", "<svg><style><img src=x></style></svg>"],
        ["<!-- <a title=\"--> <img src=x onerror=1>\">", "<!-- <a title=\"--> <img src=x>\">"],
        ["<style><a title=\"</style><img src=x onerror=2>\">", "<style><a title=\"</style><img src=x>\">"],
        ["<svg></p><style><a id=\"</style><img src=1 onerror=alert(1)>\">", "<svg></p><style><a id=\"</style><img src=1>\">"],
        ["<math></br><style><a id='</style><img src=1 onerror=alert(1)>'>", "<math></br><style><a id='</style><img src=1>'>"],
        ["<svg><font color=red><style><a id=\"</style><img src=1 oNeRrOr=alert(1)>\">", "<svg><font color=red><style><a id=\"</style><img src=1>\">"],
        ["<math><mtext><table><mglyph><style><img src=x onerror=6>", null],
        ["<template><img src=x onerror=1><p title=' on'>on</p></template>", "<template><img src=x><p title=' on'>on</p></template>"],
        ["<img src=x onerror=\"unterminated", ""],
        // A noscript element shows nothing in a course page, which runs script: what it holds goes.
        ["<noscript><p title=\"</noscript><img src=x onerror=4>\"></noscript>", "<noscript></noscript>"],
        // What only looks like a handler, or holds "on" where a mark goes, stays as it is: above, the text of
        // a MathML style element; here values, text, comments, the text of a text area.
        ["<p title=\"a onclick=b\" data-on=\"1\">Click onion=1 &lt;img src=x onerror=y&gt;</p>", null],
        ["<a href=\"/on/one.htm?x= on\" title='\"on' class=\"on\">/on 'on' \"on\"</a><!-- on -->", null],
        ["<div data-kvx-click='kvx.gotoNewPage(\\\"1_2\\\")'>x</div>", null],
        ["a < b onclick=1 and </ p onclick=2>", null],
        ["<textarea><b onclick=1></textarea><i onclick=2>", "<textarea><b onclick=1></textarea><i>"],
        ["<svg><text> on</text><desc>on</desc></svg>", null],
        ["\uE000 <p title=\"\uE000 on\">\uE000on \uE001on</p>", null]
    ];
    const got = await page.evaluate(rows => {
        const serialise = fragment => {
            const holder = fragment.ownerDocument.createElement("div");
            holder.append(fragment);
            return holder.innerHTML;
        };
        const parsed = html => {
            const template = document.implementation.createHTMLDocument("").createElement("template");
            template.innerHTML = html;
            return serialise(template.content);
        };
        return rows.map(([markup, plain]) => {
            const fragment = kvxRuntime.parseMarkup(markup);
            kvxRuntime.disarm(fragment);
            return [serialise(fragment), parsed(plain === null ? markup : plain)];
        });
    }, table);
    got.forEach(([actual, wanted], i) => assert.equal(actual, wanted, table[i][0]));
    assert.deepEqual(page.watcher.take(), [], "policy reports or other problems while parsing");
    await page.close();
});
