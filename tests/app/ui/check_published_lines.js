"use strict";
// The lines of a text box as the learner's browser lays them out, in Debian's headless Chromium:
//
//   node check_published_lines.js COURSE_FOLDER TEXT SHOT
//
// The standalone course is served and its screens shown in turn until one has a box whose text holds TEXT;
// the box's words are read line by line where the browser put them (a word further left than the one before
// it begins a line). Prints "LINES " and the lines as a JSON list of strings (words joined by one
// blank), and "BOX " with the box's place and whether its text overflows it; a picture of the screen goes to
// SHOT. Exits 1 on a page problem, 77 (skipped) without puppeteer-core or Chromium.
const fs = require("fs");
const path = require("path");

const lib = path.join(__dirname, "..", "..", "runtime", "lib");

function linesOf(text) {
    const box = [...document.querySelectorAll("#kvxScreen div")].find(d => d.textContent.includes(text) &&
        ![...d.querySelectorAll("div")].some(inner => inner.textContent.includes(text)));
    if (!box)
        return null;
    const lines = [];
    let last = null;
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const words = /\S+/g;
        for (let m = words.exec(node.data); m; m = words.exec(node.data)) {
            const range = document.createRange();
            range.setStart(node, m.index);
            range.setEnd(node, m.index + m[0].length);
            const rect = range.getClientRects()[0];
            if (!rect)
                continue;
            if (!last || rect.left < last.left)
                lines.push([]);
            lines[lines.length - 1].push(m[0]);
            last = rect;
        }
    }
    const place = box.getBoundingClientRect();
    return { lines: lines.map(l => l.join(" ")), box: { left: place.left, top: place.top, width: place.width,
        height: place.height, overflows: box.scrollHeight > box.clientHeight } };
}

async function main() {
    const [folder, text, shot] = process.argv.slice(2);
    if (!shot) {
        console.log("usage: node check_published_lines.js COURSE_FOLDER TEXT SHOT");
        process.exit(2);
    }
    const browser = await require(path.join(lib, "learner")).launchOrSkip();
    const { serve } = require(path.join(lib, "serve"));
    const { go } = require(path.join(lib, "answer"));
    const server = await serve(folder);
    let failed = false;
    try {
        const page = await require(path.join(lib, "learner")).openCourse(browser, server.base);
        let found = null;
        for (const screen of await page.evaluate(() => kvxRuntime.course.stops.slice())) {
            await go(page, screen);
            await page.evaluate(() => document.fonts.ready);
            found = await page.evaluate(linesOf, text);
            if (found)
                break;
        }
        fs.mkdirSync(path.dirname(shot), { recursive: true });
        await page.screenshot({ path: shot });
        if (!found) {
            console.log("FAIL: no screen has a box that shows " + JSON.stringify(text));
            failed = true;
        } else {
            console.log("LINES " + JSON.stringify(found.lines));
            console.log("BOX " + JSON.stringify(found.box));
        }
        const problems = page.watcher.take();
        if (problems.length) {
            console.log(problems.map(p => "FAIL: " + p).join("\n"));
            failed = true;
        }
        await page.close();
    } catch (e) {
        console.log("FAIL: the screen could not be read: " + (e && e.stack ? e.stack : e));
        failed = true;
    } finally {
        await browser.close();
        await server.close();
    }
    process.exit(failed ? 1 : 0);
}

main();
