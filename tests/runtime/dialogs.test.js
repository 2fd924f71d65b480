"use strict";
// The quiz whose questions were made through the question dialogs' values (publish_runtime_course
// "dialogs"): saved, opened again and published, then answered right and wrong by a learner in headless
// Chromium, with the feedback the dialogs set and the score. The texts were typed on two lines, which the
// dialogs keep with line feeds: the questions and the feedback show those lines.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { serve } = require("./lib/serve");
const course = require("./lib/course");
const { answer, go } = require("./lib/answer");
const { launch, freshPage, onScreen } = require("./lib/browser");

// Each question with its texts as the learner reads them: the upper panel's, then the blanks' paragraph.
const questions = {
    "0_1q": { kind: "multiple choice", right: { choose: [0, 2] }, wrong: { choose: [1] },
              lines: ["Which birds nest on cliffs?\nPick two."] },
    "0_2q": { kind: "fill in the blanks", right: { type: ["fledgling", "eats"] }, wrong: { type: ["robin", "eats"] },
              lines: ["Type the missing words.\nOne word in each gap.", "A young gull is a and it\nfish."] },
    "0_3q": { kind: "match pairs", right: { pairs: [0, 1, 2] }, wrong: { pairs: [1, 0, 2] }, lines: ["Match each bird\nto its food."] },
    "0_4q": { kind: "slider", right: { keys: ["Home", "ArrowRight", "ArrowRight", "ArrowRight"] }, wrong: { keys: ["End"] },
              lines: ["How many eggs\ndoes a gull lay?"] }
};
let work, server, browser;

before(async () => {
    work = course.publish("dialogs", "standalone");
    server = await serve(path.join(work, "out"));
    browser = await launch();
});

after(() => course.closeAll({ browser, server, root: work }));

async function open() {
    const page = await freshPage(browser, server.base);
    await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
    await onScreen(page, "0_0");
    return page;
}

// The lines typed in the questions' texts once ran together ("How many eggsdoes a gull lay?"), and those of
// the feedback stood on one line.
for (const right of [true, false])
    test("the dialogs' questions answered " + (right ? "right score 100" : "wrong score 0"), async () => {
        const page = await open();
        for (const [id, q] of Object.entries(questions)) {
            await go(page, id);
            if (id === "0_3q")
                assert.equal(await page.$$eval("#kvxScreen img[src*='images/questions/']", e => e.length), 1,
                             "the owl's picture beside its text");
            const shown = await page.$$eval("#kvxScreen .stem, #kvxScreen .question3:has(input)",
                                            es => es.map(e => /** @type {HTMLElement} */ (e).innerText));
            assert.deepEqual(shown, q.lines, q.kind);
            assert.equal(await answer(page, right ? q.right : q.wrong), right ? "Right.\nWell done." : "Wrong.\nLook again.", q.kind);
            assert.deepEqual(page.watcher.take(), [], "problems while answering " + q.kind);
        }
        assert.deepEqual(await page.evaluate(() => [kvxRuntime.score(), kvxRuntime.success()]),
                         right ? [100, "passed"] : [0, "failed"]);
        await page.close();
    });
