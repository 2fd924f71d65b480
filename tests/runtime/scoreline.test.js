"use strict";
// The line that gives the score on a result screen, in a course published by the program (publish_runtime_course
// "survey") and taken in headless Chromium: the result screen for a fail holds a slider question whose panel
// reaches the foot of the screen, where the line stood over the panel's Done button. The line stands beside the
// button, within the screen; on a result screen without a question it stays at the screen's foot. The slider
// and a rectangle on the result screen work there as on any other screen. The survey slider between the
// course's two questions, which is not judged, counts for nothing whether the learner answers it or passes it
// by, and says once that its answer was kept.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { serve } = require("./lib/serve");
const course = require("./lib/course");
const { launch, freshPage, onScreen } = require("./lib/browser");
const { nextTo } = require("./lib/answer");

const shots = process.env.CORV_RUNTIME_OUT || path.join(course.repo, "build", "tests", "runtime");
let work, server, browser;

before(async () => {
    work = course.publish("survey", "standalone");
    server = await serve(path.join(work, "out"));
    browser = await launch();
});

after(() => course.closeAll({ browser, server, root: work }));

// Answers one of the course's questions (the second option is right).
async function answerSky(page, id, right) {
    await page.click("#kvxScreen #option" + (right ? 1 : 0));
    await page.click("#kvxScreen #done, #kvxScreen .kvxDone");
    await page.waitForFunction(want => Object.values(kvxRuntime.results).some(r => r.screen === want), {}, id);
    if (await page.$(".kvxFeedback")) {
        await page.click(".kvxFeedbackOk");
        await page.waitForFunction(() => !document.querySelector(".kvxFeedback"));
    }
}

// Moves the slider on the screen to its end and presses Done: the texts that then stand in the page and in
// its accessibility tree say once that the answer was kept.
async function keepSurvey(page) {
    await page.focus("#kvxScreen #SRdrag");
    await page.keyboard.press("End");
    await page.click("#kvxScreen #done, #kvxScreen .kvxDone");
    await page.waitForFunction(() => /kept/.test(document.querySelector("#kvxScreen .kvxQuestionMessage")?.textContent || ""));
    const kept = "Your answer has been kept.";
    const times = text => text.split(kept).length - 1;
    const tree = JSON.stringify(await page.accessibility.snapshot());
    assert.deepEqual([times(await page.evaluate(() => document.body.innerText)), times(tree)], [1, 1],
                     "the message once on the page and once for a screen reader");
}

// Answers the course's two questions, passes the survey between them by (or answers it with Done) and goes
// on to the result screen.
async function toResult(right, result, survey = "passed by") {
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await onScreen(page, "0_0");
    await page.click("#kvxNext");
    await onScreen(page, "0_1q");
    await answerSky(page, "0_1q", right);
    // The survey never counts, not even before the learner comes to it.
    assert.equal(await page.evaluate(() => kvxRuntime.resultValues().totalquestions), "2");
    await page.click("#kvxNext");
    await onScreen(page, "0_2q");
    if (survey === "answered")
        await keepSurvey(page);
    await page.click("#kvxNext");
    await onScreen(page, "0_3q");
    await answerSky(page, "0_3q", right);
    await nextTo(page, result, []);
    return page;
}

// The score, the result, and the questions answered of those that count ("attempted N of M").
function standing(page) {
    return page.evaluate(() => {
        const values = kvxRuntime.resultValues();
        return [kvxRuntime.score(), kvxRuntime.success(), values.judgedquestions + " of " + values.totalquestions];
    });
}

// The boxes of the score line, the screen and the Done button on it (null where there is none).
function boxes(page) {
    return page.evaluate(() => {
        const box = e => {
            if (!e)
                return null;
            const r = e.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
        };
        const line = document.querySelector("#kvxScreen .kvxScore");
        return { line: box(line), text: line ? line.textContent : null, screen: box(document.getElementById("kvxScreen")),
                 done: box(document.querySelector("#kvxScreen #done, #kvxScreen .kvxDone")) };
    });
}

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inside = (a, b) => a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;

test("the score line stands beside a question's Done button on a result screen, never over it", async () => {
    const page = await toResult(false, "0_6", "answered");
    assert.deepEqual(await standing(page), [0, "failed", "2 of 2"]);
    const b = await boxes(page);
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, "result-survey.png") });
    assert.equal(b.text, "Your score is 0%. The pass mark is 80%.");
    assert.ok(b.done && b.done.bottom > b.screen.bottom - 80, "the Done button is at the foot: " + JSON.stringify(b));
    assert.ok(!overlap(b.line, b.done), "the line is clear of the Done button: " + JSON.stringify(b));
    assert.ok(inside(b.line, b.screen), "the line is on the screen: " + JSON.stringify(b));
    assert.ok(b.line.left >= b.done.right, "the line follows the button: " + JSON.stringify(b));
    assert.deepEqual(page.watcher.take(), []);
    await page.close();
});

// A result screen listed nothing for its components to start with: its slider could not be moved (its handle
// not even on its track) and its rectangle was not drawn.
test("a question and a shape on a result screen work there as on any screen", async () => {
    const page = await toResult(false, "0_6");
    const handle = "#kvxScreen #SRdrag";
    assert.equal(await page.$eval(handle, h => h.getAttribute("role") + " in " + h.parentElement.id), "slider in SRsliderbg");
    await keepSurvey(page);
    assert.equal(await page.$eval(handle, h => h.getAttribute("aria-valuenow")), "10");
    assert.equal(await page.$$eval("#kvxScreen svg.kvxShapes rect", shapes => shapes.length), 1);
    await page.screenshot({ path: path.join(shots, "result-survey-answered.png") });
    assert.deepEqual(page.watcher.take(), []);
    await page.close();
});

// The slider's end label stood on a line of its own, below the start of the track.
test("a slider's labels stand on one line under the ends of its track", async () => {
    const page = await toResult(false, "0_6");
    const b = await page.evaluate(() => {
        const box = id => document.querySelector("#kvxScreen #" + id).getBoundingClientRect();
        const [track, start, end] = ["SRsliderbg", "SRlabelstart", "SRlabelend"].map(box);
        const range = document.createRange();
        range.selectNodeContents(document.querySelector("#kvxScreen #SRlabelend"));
        const endText = range.getBoundingClientRect();
        return { track: [track.left, track.right], start: [start.left, start.top], end: [end.right, end.top],
                 endText: endText.right };
    });
    assert.equal(b.start[1], b.end[1], "one line: " + JSON.stringify(b));
    assert.ok(Math.abs(b.start[0] - b.track[0]) <= 1 && Math.abs(b.end[0] - b.track[1]) <= 1, JSON.stringify(b));
    assert.ok(Math.abs(b.endText - b.track[1]) <= 1, "the end label's text ends under the track's end: " + JSON.stringify(b));
    await page.close();
});

// The survey passed by without Done once counted as a question missed: 67 and the result screen for a fail.
test("two right answers and a survey passed by pass with 100; the line stays at the foot of a result screen", async () => {
    const page = await toResult(true, "0_5");
    assert.deepEqual(await standing(page), [100, "passed", "2 of 2"]);
    const b = await boxes(page);
    assert.equal(b.text, "Your score is 100%. The pass mark is 80%.");
    assert.equal(b.done, null);
    assert.ok(inside(b.line, b.screen), JSON.stringify(b));
    assert.equal(Math.round(b.screen.bottom - b.line.bottom), 24);
    assert.deepEqual(page.watcher.take(), []);
    await page.close();
});
