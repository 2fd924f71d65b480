"use strict";
// The result screens of courses published by the program, made as the Edit window makes them (a folder of
// final performance screens holding Pass and Fail, each with its result screen and the result text of a new
// one), in headless Chromium: a learner who answers every question wrong reaches the fail screen and one who
// answers all right the pass screen, by Next, by the outline and by the menu, in a course that is an
// assessment and in one that is not; the words in braces of the result text are filled in with the date,
// the learner's name (signed in, from the LMS, else none), the course name, the counts, the score and the
// pass mark, also where the author's formatting splits a word in braces into runs.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve } = require("./lib/serve");
const course = require("./lib/course");
const { launch, freshPage, onScreen, testClock } = require("./lib/browser");
const { writeLmsPage } = require("./lib/lms");
const { axeViolations } = require("./lib/axe");

const shots = process.env.CORV_RUNTIME_OUT || path.join(course.repo, "build", "tests", "runtime");
// The day the test clock starts on, as the course's language ("en") writes it.
const today = "January 15, 2026";
const kinds = ["results", "assessedresults", "menuresults", "assessedmenuresults"];
const courses = {};
let root, server, browser;

// The four courses and the plain one as a SCORM 1.2 package, under one folder beside the LMS page.
before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), "corv-results-"));
    for (const [kind, target] of [...kinds.map(k => [k, "standalone"]), ["results", "scorm12"]]) {
        const work = course.publish(kind, target);
        const name = target === "standalone" ? kind : kind + "-" + target;
        fs.cpSync(path.join(work, "out"), path.join(root, name), { recursive: true });
        courses[name] = screensOf(JSON.parse(fs.readFileSync(path.join(work, "screens.json"), "utf8")));
        course.remove(work);
    }
    writeLmsPage(root);
    server = await serve(root);
    browser = await launch();
});

after(() => course.closeAll({ browser, server, root }));

// The publish ids a walk goes by: the screens by title (containers and folders have no screen), the
// questions in order and the two result screens (the one in the container Pass and the one in Fail).
function screensOf(list) {
    const inside = title => course.resultScreenIn(list, title);
    const shown = list.filter(s => ![1, 4, 5].includes(s.type));
    return { questions: list.filter(s => s.type === 3).map(s => s.id), pass: inside("Pass"), fail: inside("Fail"),
             byTitle: Object.fromEntries(shown.map(s => [s.title, s.id])) };
}

// The result texts of a new result screen, with the values the learner's results give them.
function resultText(passed, v) {
    const text = passed
        ? `Assessment Results ${today}  ${v.name} Well done, you have passed this course. In Sea birds, you attempted ${v.judged} ` +
          `of ${v.total} questions.  You answered ${v.right} correctly.  Your final result is ${v.score}%.`
        : `Assessment Results ${today} ${v.name} In Sea birds, you attempted ${v.judged} of ${v.total} questions.  You answered ` +
          `${v.right} correctly.  Your final result is ${v.score}%.  As you haven't reached the minimum required passmark of 50%, ` +
          `you should repeat the course, reattempting all questions.`;
    return text.replace(/\s+/g, " ").trim();
}

// The course page of a course, reached from its sign-in page when the course asks for a learner.
async function open(name, learner) {
    const page = await freshPage(browser, server.base);
    await testClock(page);
    await page.goto(server.base + name + "/content/" + (learner ? "signin.htm" : "ind.htm"), { waitUntil: "load" });
    if (learner) {
        await page.waitForSelector("#kvxSignInForm #kvxName");
        await page.type("#kvxName", learner);
        await Promise.all([page.waitForNavigation(), page.click("#kvxSignInForm button[type=submit]")]);
    }
    await page.waitForFunction(() => window.kvxRuntime && kvxRuntime.current);
    return page;
}

// Answers the question on the screen, right or wrong (the second option is right), and closes its feedback.
async function reply(page, id, right) {
    await page.click("#kvxScreen #option" + (right ? 1 : 0));
    await page.click("#kvxScreen #done, #kvxScreen .kvxDone");
    await page.waitForFunction(want => Object.values(kvxRuntime.results).some(r => r.screen === want), {}, id);
    if (await page.$(".kvxFeedback")) {
        await page.click(".kvxFeedbackOk");
        await page.waitForFunction(() => !document.querySelector(".kvxFeedback"));
    }
}

// Opens the outline panel and chooses its entry that reads the text.
async function fromOutline(page, text) {
    await page.click("#kvxOutlineButton");
    const frame = await (await page.waitForSelector("#kvxOutline iframe")).contentFrame();
    await frame.waitForSelector(".kvxTree a");
    for (let closed; (closed = await frame.$(".kvxTreeToggle[aria-expanded='false']"));)
        await closed.click();
    const [link] = await frame.$$("xpath/.//a[normalize-space(.)='" + text + "']");
    assert.ok(link, "the outline holds " + text);
    await link.click();
}

// Carries out the steps of a walk: "next" (the Next button), "answer" (the question on the screen),
// "outline:<entry>" and "card:<topic>" (a topic of the menu), each followed by the screen it leads to.
async function walk(page, screens, steps, right) {
    for (const [step, to] of steps) {
        const [how, what] = step.split(":");
        if (how === "answer") {
            await reply(page, await page.evaluate(() => kvxRuntime.current.id), right);
            continue;
        }
        if (how === "next")
            await page.click("#kvxNext");
        else if (how === "outline")
            await fromOutline(page, what);
        else if (how === "card")
            await (await page.$("xpath/.//*[contains(@class,'kvxMenu')]//button[.//span[normalize-space(.)='" + what + "']]")).click();
        const id = to === "result" ? (right ? screens.pass : screens.fail) : screens.byTitle[to];
        assert.ok(id, "the course has a screen " + to);
        await onScreen(page, id);
        // The outline panel lies over the screen until it is closed.
        if (how === "outline") {
            await page.click("#kvxOutline .kvxDialogClose");
            await page.waitForFunction(() => !document.getElementById("kvxOutline"));
        }
    }
}

// What the result screen shows: its text as the learner reads it, the words in braces left outside the
// author's embed code, what the embed code shows, the links without a word (the score is a link), and the
// score line the run-time adds to a result text that gives no score.
async function shown(page) {
    return page.evaluate(() => {
        const screen = /** @type {HTMLElement} */ (document.getElementById("kvxScreen"));
        const embed = [...screen.querySelectorAll("p")].find(p => p.textContent.startsWith("EMB"));
        return {
            text: screen.querySelector("div").innerText.replace(/\s+/g, " ").trim(),
            braces: (screen.textContent.replace(embed ? embed.textContent : "", "").match(/\{[a-z]+\}/gi) || []).join(" "),
            embed: embed ? embed.textContent : null,
            links: [...screen.querySelectorAll("a[href]")].map(a => a.textContent),
            scoreLine: !!screen.querySelector(".kvxScore")
        };
    });
}

// The result screen as its learner meets it: its text, the embed code as the author wrote it, and the score
// as the one link, which holds its value and nothing around it empty.
function expectedShown(passed, v) {
    return { text: resultText(passed, v), braces: "", embed: "EMB {totalscore} {date}", links: [String(v.score)], scoreLine: false };
}

// Each walk: the course, how the result screen is reached, whether every answer is right, the learner who
// signs in, the steps, and the counts the result text gives.
const walks = [
    { name: "results", by: "Next", right: true, learner: "Jane Doe",
      steps: [["next", "First question"], ["answer"], ["next", "Second question"], ["answer"], ["next", "result"]],
      counts: { judged: 2, total: 2 } },
    // The outline names the renamed folder, which leads to the pass screen: a learner who failed sees the fail one.
    // The learner's name is filled in as text, whatever it holds.
    { name: "results", by: "the outline", right: false, learner: "Jane <img src=x onerror=window.kvxHacked=1> & \"Co\"",
      steps: [["outline:First question", "First question"], ["answer"], ["outline:Second question", "Second question"], ["answer"],
              ["outline:Your results", "result"]],
      counts: { judged: 2, total: 2 } },
    { name: "assessedresults", by: "Next", right: false, learner: "Jane Doe",
      steps: [["next", "First question"], ["answer"], ["next", "Second question"], ["answer"], ["next", "result"]],
      counts: { judged: 2, total: 2 } },
    { name: "assessedresults", by: "the outline", right: true, learner: "Jane Doe",
      steps: [["outline:Second question", "Second question"], ["answer"], ["next", "result"]],
      counts: { judged: 1, total: 2 } },
    { name: "menuresults", by: "the menu", right: true, learner: "",
      steps: [["card:Skies", "Skies"], ["next", "First question"], ["answer"], ["next", "Main menu"], ["card:Quiz", "Second question"],
              ["answer"], ["next", "result"]],
      counts: { judged: 2, total: 2 } },
    { name: "menuresults", by: "Next", right: false, learner: "",
      steps: [["next", "Skies"], ["next", "First question"], ["answer"], ["next", "Main menu"], ["next", "Second question"], ["answer"],
              ["next", "result"]],
      counts: { judged: 2, total: 2 } },
    // The assessment is the menu's last topic: only its question counts.
    { name: "assessedmenuresults", by: "the menu", right: false, learner: "",
      steps: [["card:Quiz", "Second question"], ["answer"], ["next", "result"]],
      counts: { judged: 1, total: 1 } },
    { name: "assessedmenuresults", by: "the outline", right: true, learner: "",
      steps: [["outline:First question", "First question"], ["answer"], ["outline:Take the assessment", "Main menu"],
              ["card:Quiz", "Second question"], ["answer"], ["next", "result"]],
      counts: { judged: 1, total: 1 } }
];

// Guards the result screens: they showed their words in braces as typed (and still did where the author's
// formatting split a word into runs: {date} with red braces, a bold "score" in {totalscore}, {coursename}
// underlined), and the first of them (the pass screen) came to everyone who was not in an assessment, 0 %
// included.
for (const w of walks) {
    const label = w.name + ", by " + w.by + ", every answer " + (w.right ? "right: the pass screen" : "wrong: the fail screen");
    test(label, async () => {
        const screens = courses[w.name];
        const page = await open(w.name, w.learner);
        await walk(page, screens, w.steps, w.right);
        const right = w.right ? w.counts.judged : 0;
        const values = { ...w.counts, right, score: Math.round(100 * right / w.counts.total), name: w.learner };
        assert.deepEqual(await shown(page), expectedShown(w.right, values));
        assert.equal(await page.evaluate(() => window.kvxHacked), undefined, "the filled-in values came alive");
        if (w === walks[1]) {
            await shot(page, "result-fail");
            assert.deepEqual(await axeViolations(page, "result"), []);
        }
        assert.deepEqual(page.watcher.take(), [], "problems on the way to the result");
        await page.close();
    });
}

// Guards the filling of words in braces across formatting: a word is filled across the runs of one stretch of
// a paragraph, its value as text where its first letter was, the runs around it keeping their formatting; it
// is never filled across a line break or from one paragraph into the next, nor inside an embed code's box.
// A formatting element the filling empties goes (two empty links once stayed around a filled score and took
// the keyboard's focus); one that was empty before stays.
test("a word in braces is filled across the formatting of its paragraph, and no further", async () => {
    const page = await open("menuresults", "");
    const table = [
        // markup, the markup filled in
        ["<p>Score: {total<b>score</b>}%</p>", "<p>Score: 0%</p>"],
        ["<p><span style=\"color:red\">{</span>date<span style=\"color:red\">}</span> today</p>", `<p>${today} today</p>`],
        ["<p>{<u>coursename</u>}: <b>{total</b><i>questions}</i> of <b>it {pass</b>mark}!</p>",
         "<p><u>Sea birds</u>: <b>2</b> of <b>it 50</b>!</p>"],
        ["<ul><li><span>{total</span><span>correct} &amp; {name}</span></li></ul>", "<ul><li><span>0</span><span> &amp; </span></li></ul>"],
        ["<p>{total<br>score}</p><p>{total</p><p>score}</p><div>{pass<p>x</p>mark}</div>", null],
        ["<p>{total<img alt=\"\">score} {Date}</p>", `<p>{total<img alt="">score} ${today}</p>`],
        ["<p><a href=\"#\">{total</a><a href=\"#\"><b>score</b></a><a href=\"#\">}</a>%</p>", "<p><a href=\"#\">0</a>%</p>"],
        ["<p><a href=\"#\"><b><i>{name}</i></b></a><a id=\"play0\" class=\"play\"></a>!</p>", "<p><a id=\"play0\" class=\"play\"></a>!</p>"],
        ["<div data-kvx-embed=\"0\"><p>EMB {totalscore} {date}</p>{name}</div><p>{totalscore}</p>",
         "<div data-kvx-embed=\"0\"><p>EMB {totalscore} {date}</p>{name}</div><p>0</p>"]
    ];
    const got = await page.evaluate(rows => rows.map(([markup]) => {
        const box = document.createElement("div");
        box.innerHTML = markup;
        kvxRuntime.fillResults(box);
        return box.innerHTML;
    }), table);
    got.forEach((filled, i) => assert.equal(filled, table[i][1] === null ? table[i][0] : table[i][1], table[i][0]));
    await page.close();
});

// Guards the learner's name of a course in an LMS: the result screen names the learner the LMS knows; a
// score at the pass mark passes.
test("in an LMS, the result screen names the learner the LMS knows", async () => {
    const page = await freshPage(browser, server.base);
    await testClock(page);
    await page.goto(server.base + "lms.htm", { waitUntil: "load" });
    const manifest = fs.readFileSync(path.join(root, "results-scorm12", "imsmanifest.xml"), "utf8");
    const sco = /<resource\b[^>]*adlcp:scorm[Tt]ype="sco"[^>]*\bhref="([^"]+)"/.exec(manifest)[1];
    await page.evaluate(href => window.startLms("1.2", { core: { student_name: "Doe, Jane" } }, href), "results-scorm12/" + sco);
    const frame = await (await page.waitForSelector("#sco")).contentFrame();
    await frame.waitForSelector("#kvxStartLink");
    await Promise.all([frame.waitForNavigation(), frame.click("#kvxStartLink")]);
    await frame.waitForFunction(() => window.kvxRuntime && kvxRuntime.current);
    const screens = courses["results-scorm12"];
    for (const [n, id] of screens.questions.entries()) {
        await frame.click("#kvxNext");
        await onScreen(frame, id);
        await reply(frame, id, n === 0);
    }
    await frame.click("#kvxNext");
    await onScreen(frame, screens.pass);
    assert.deepEqual(await shown(frame), expectedShown(true, { judged: 2, total: 2, right: 1, score: 50, name: "Doe, Jane" }));
    assert.deepEqual(page.watcher.take(), [], "problems in the LMS");
    await page.close();
});

async function shot(page, name) {
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, name + ".png") });
}
