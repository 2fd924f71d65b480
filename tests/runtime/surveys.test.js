"use strict";
// Courses in which nothing is judged, published by the program with the Pass and Fail screens that the Edit
// window makes and a pass mark of 80: "surveys" asks only a slider and a free-form question with evaluation off;
// "surveypool" is an assessment whose pool of two judged questions and two surveys draws only the surveys (the
// test fixes the draw). A learner who answers the surveys has nothing to fail: the pass screen follows, its text
// gives no failing score, and an LMS (scorm-again, SCORM 1.2 and 2004) is told the same, passed and with no
// score, once the course is finished and not before.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve } = require("./lib/serve");
const course = require("./lib/course");
const { launch, freshPage, onScreen, testClock } = require("./lib/browser");
const { nextTo } = require("./lib/answer");
const { writeLmsPage, record, versions } = require("./lib/lms");

const shots = process.env.CORV_RUNTIME_OUT || path.join(course.repo, "build", "tests", "runtime");
const kinds = ["surveys", "surveypool"];
const targets = { standalone: "", "1.2": "-scorm12", "2004": "-scorm2004" };
const courses = {};
let root, server, browser;

before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), "corv-surveys-"));
    for (const kind of kinds)
        for (const [target, suffix] of Object.entries(targets)) {
            const work = course.publish(kind, target === "standalone" ? "standalone" : "scorm" + target.replace(".", ""));
            fs.cpSync(path.join(work, "out"), path.join(root, kind + suffix), { recursive: true });
            courses[kind + suffix] = screensOf(JSON.parse(fs.readFileSync(path.join(work, "screens.json"), "utf8")));
            course.remove(work);
        }
    writeLmsPage(root);
    server = await serve(root);
    browser = await launch();
});

after(() => course.closeAll({ browser, server, root }));

// The publish ids a walk goes by: the welcome, the two surveys and the result screens in the containers Pass
// and Fail.
function screensOf(list) {
    const byTitle = title => (list.find(s => s.title === title) || {}).id;
    const inside = title => course.resultScreenIn(list, title);
    return { welcome: byTitle("Welcome"), surveys: [byTitle("Your view"), byTitle("Your words")], pass: inside("Pass"),
             fail: inside("Fail") };
}

// Every draw of the run-time is 0: the pool of the survey pool course then holds the two surveys alone.
async function fixDraws(page) {
    await page.evaluateOnNewDocument(() => {
        window.kvxRuntime = window.kvxRuntime || {};
        window.kvxRuntime.random = () => 0;
    });
}

// Answers the survey on the screen as a learner does: the slider moved to its end, or words typed, then Done.
// The page may be the LMS's frame, whose keys its page sends.
async function answerSurvey(page, id) {
    if (await page.$("#kvxScreen #SRdrag")) {
        await page.focus("#kvxScreen #SRdrag");
        await (page.keyboard ? page : page.page()).keyboard.press("End");
    } else {
        await page.type("#kvxScreen #optionFT", "Clouds, gulls and the sun.");
    }
    await page.click("#kvxScreen #done, #kvxScreen .kvxDone");
    await page.waitForFunction(want => Object.values(kvxRuntime.results).some(r => r.screen === want), {}, id);
}

// The question screens the course's order holds, which must be the two surveys (any order), each answered.
async function takeSurveys(page, screens) {
    const questions = await page.evaluate(() => kvxRuntime.course.stops.filter(id => /q$/.test(id)));
    assert.deepEqual([...questions].sort(), [...screens.surveys].sort(), "the course asks the surveys alone");
    for (const id of questions) {
        await nextTo(page, id, []);
        await answerSurvey(page, id);
    }
    return questions;
}

// What the result screen says: its text as read, and whether the run-time added a score line.
function shown(page) {
    return page.evaluate(() => {
        const screen = /** @type {HTMLElement} */ (document.getElementById("kvxScreen"));
        return { text: screen.querySelector("div").innerText.replace(/\s+/g, " ").trim(), scoreLine: !!screen.querySelector(".kvxScore") };
    });
}

// The pass screen's text as the Edit window writes it, filled in for a learner with nothing judged.
const passText = "Assessment Results January 15, 2026 Well done, you have passed this course. In Sea birds, you attempted 0 " +
                 "of 0 questions. You answered 0 correctly. Your final result is 100%.";

// Guards the result of a course with nothing judged: it was the fail screen, "you attempted 0 of 0 questions ...
// Your final result is 0%", and a result of failed in the web database's record.
for (const kind of kinds) {
    test(kind + ": the learner who answers the surveys reaches the pass screen, with no score that fails", async () => {
        const screens = courses[kind];
        const page = await freshPage(browser, server.base);
        await testClock(page);
        await fixDraws(page);
        await page.goto(server.base + kind + "/content/ind.htm", { waitUntil: "load" });
        await onScreen(page, screens.welcome);
        await takeSurveys(page, screens);
        await nextTo(page, screens.pass, []);
        assert.deepEqual(await shown(page), { text: passText, scoreLine: false });
        assert.deepEqual(await page.evaluate(() => [kvxRuntime.score(), kvxRuntime.success(), kvxRuntime.resultScreen()]),
                         [null, "passed", screens.pass]);
        // The fail screen asked for by name is the pass screen too.
        await page.evaluate(id => kvx.gotoNewPage(id), screens.fail);
        await onScreen(page, screens.pass);
        fs.mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: path.join(shots, kind + "-result.png") });
        assert.deepEqual(page.watcher.take(), [], "problems on the way to the result");
        await page.close();
    });
}

// The learner starts the package in the LMS page, as the manifest names its SCO.
async function openLms(name, version) {
    const page = await freshPage(browser, server.base);
    await fixDraws(page);
    await page.goto(server.base + "lms.htm", { waitUntil: "load" });
    const manifest = fs.readFileSync(path.join(root, name, "imsmanifest.xml"), "utf8");
    const sco = /<resource\b[^>]*adlcp:scorm[Tt]ype="sco"[^>]*\bhref="([^"]+)"/.exec(manifest)[1];
    await page.evaluate((v, href) => window.startLms(v, null, href), version, name + "/" + sco);
    const frame = await (await page.waitForSelector("#sco")).contentFrame();
    await frame.waitForSelector("#kvxStartLink");
    await Promise.all([frame.waitForNavigation(), frame.click("#kvxStartLink")]);
    await frame.waitForFunction(() => window.kvxRuntime && kvxRuntime.current);
    return { page, frame };
}

// What the LMS holds of the status: lesson status (1.2), completion and success (2004); and the raw score.
async function status(page, version) {
    const { set } = await record(page);
    const v = versions[version];
    return { status: version === "1.2" ? [set[v.status]] : [set["cmi.completion_status"], set[v.status]], raw: set[v.raw] };
}

// Guards the LMS record of a course with nothing judged: it held "completed" (1.2) or a success "unknown" (2004)
// while the learner was shown the fail screen.
for (const kind of kinds)
    for (const version of Object.keys(versions)) {
        test(kind + ", SCORM " + version + ": the LMS is told the course was passed, with no score, when it ends", async () => {
            const name = kind + targets[version];
            const screens = courses[name];
            const { page, frame } = await openLms(name, version);
            await onScreen(frame, screens.welcome);
            const [first, second] = await frame.evaluate(() => kvxRuntime.course.stops.filter(id => /q$/.test(id)));
            assert.deepEqual([first, second].sort(), [...screens.surveys].sort(), "the course asks the surveys alone");
            await nextTo(frame, first, []);
            await answerSurvey(frame, first);
            // Half way nothing is passed yet.
            assert.deepEqual(await status(page, version),
                             { status: version === "1.2" ? ["incomplete"] : ["incomplete", "unknown"], raw: undefined });
            await nextTo(frame, second, []);
            await answerSurvey(frame, second);
            await nextTo(frame, screens.pass, []);
            await frame.click("#kvxQuit");
            await frame.waitForSelector(".kvxConfirm");
            await frame.click(".kvxConfirm .kvxButton");
            await frame.waitForSelector(".kvxFinished");
            assert.deepEqual(await status(page, version),
                             { status: version === "1.2" ? ["passed"] : ["completed", "passed"], raw: undefined });
            assert.deepEqual(await frame.evaluate(() => kvxRuntime.lms.errors), []);
            assert.deepEqual(page.watcher.take(), [], "problems in the LMS");
            await page.close();
        });
    }
