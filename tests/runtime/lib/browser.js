"use strict";
// Debian's Chromium, headless, driven by puppeteer-core.
const fs = require("fs");
const os = require("os");
const path = require("path");

// How long a check waits for what the browser or the page is to do (Chromium started, a screen shown, a
// dialog closed) before it fails. A wait ends as soon as the page gets there: the bound only stops a page
// that never does, and leaves a machine busy with other work all the time it needs.
const PATIENCE = 120000;

function chromiumPath() {
    return process.env.CORV_CHROMIUM || "/usr/bin/chromium";
}

async function launch() {
    const puppeteer = require("puppeteer-core");
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "corv-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(),
        headless: true,
        userDataDir: profile,
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--autoplay-policy=no-user-gesture-required", "--window-size=1100,800"],
        timeout: PATIENCE
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// Everything that went wrong while a page was loaded and used: console errors, uncaught exceptions,
// requests that failed or were answered with an error status.
//
// The browser tells of a request answered with an error twice, by the response and by a console error that
// names the request's address, in no set order, and either may come after the request has ended in the page.
// A refusal a test provokes on purpose is therefore taken out of the watch by what it is (excuse: the
// request's address and the status), whenever its reports come, never by clearing the watch once one of them
// has come.
function watch(page) {
    const reports = [];
    const requested = [];
    const excused = [];
    const waits = [];
    const isExcused = report => report.url && report.status !== undefined &&
        excused.some(e => e.status === report.status && e.matches(report.url));
    const add = report => {
        reports.push(report);
        for (const wait of waits.filter(w => w.pattern.test(report.text)))
            wait.resolve();
    };
    page.on("request", r => requested.push(new URL(r.url()).pathname));
    page.on("console", m => {
        if (m.type() !== "error")
            return;
        const status = /status of (\d{3})\b/.exec(m.text());
        add({ text: "console: " + m.text() + " " + JSON.stringify(m.location()), url: m.location().url,
              status: status ? Number(status[1]) : undefined });
    });
    page.on("pageerror", e => add({ text: "exception: " + e.message }));
    page.on("requestfailed", r => {
        const why = r.failure() ? r.failure().errorText : "";
        // A request that the browser abandons itself (a media element that has read enough, a page
        // left behind) is no failure of the course.
        if (why !== "net::ERR_ABORTED")
            add({ text: "request failed: " + r.url() + " " + why });
    });
    page.on("response", r => {
        if (r.status() >= 400)
            add({ text: "HTTP " + r.status() + ": " + r.url(), url: r.url(), status: r.status() });
    });
    const texts = list => list.filter(report => !isExcused(report)).map(report => report.text);
    return {
        requested,
        // The problems seen since the last take, which are taken.
        take() {
            return texts(reports.splice(0));
        },
        // Every answer with the status to the request whose address ends with the path (and the query, when
        // one is given) is no problem of the page, whether its reports came before or come later.
        excuse(pathAndQuery, status) {
            const end = pathAndQuery.startsWith("/") ? pathAndQuery : "/" + pathAndQuery;
            excused.push({ status, matches: url => (new URL(url).pathname + new URL(url).search).endsWith(end) });
        },
        // Waits until the watch has a report, not yet taken, whose text matches the pattern; fails once the
        // timeout has passed without one.
        async seen(pattern, timeout = PATIENCE) {
            if (reports.some(report => pattern.test(report.text)))
                return;
            let wait, guard;
            try {
                await new Promise((resolve, reject) => {
                    wait = { pattern, resolve };
                    waits.push(wait);
                    const missed = () => new Error("no report like " + pattern + " came within " + timeout +
                                                   " ms; the watch has " + JSON.stringify(texts(reports)));
                    guard = setTimeout(() => reject(missed()), timeout);
                });
            } finally {
                clearTimeout(guard);
                waits.splice(waits.indexOf(wait), 1);
            }
        }
    };
}

// Runs in every document of a test page before its own scripts: a page of the course without its
// content security policy, or whose policy allows eval or inline script, and every report of a violation of
// the policy, is a console error and so a problem of the watch: a handler or statement of a screen run as
// script would be reported here.
function policyWatch() {
    document.addEventListener("securitypolicyviolation", e => {
        console.error("content security policy violation: " + e.violatedDirective + " blocked " + e.blockedURI +
                      " in " + location.pathname + (e.sample ? " (" + e.sample + ")" : ""));
    }, true);
    document.addEventListener("DOMContentLoaded", () => {
        const policy = document.querySelector("meta[http-equiv='Content-Security-Policy' i]");
        const script = /(^|;)\s*script-src\s[^;]*/.exec(policy ? policy.content : "");
        if (!/^https?:|^file:/.test(location.protocol))
            return;
        if (!script)
            console.error("no content security policy for scripts in " + location.pathname);
        else if (/unsafe-eval/.test(script[0]))
            console.error("the content security policy of " + location.pathname + " allows eval");
        // A page of the course runs no inline script; only the test's own LMS page does.
        else if (/unsafe-inline/.test(script[0]) && !/\/lms\.htm$/.test(location.pathname))
            console.error("the content security policy of " + location.pathname + " allows inline script");
    });
}

// A new tab of the browser's one profile, with nothing stored for the origin yet: the tests share one
// profile because a new profile per test costs a second each. Its waits last up to PATIENCE.
async function freshPage(browser, origin) {
    const page = await browser.newPage();
    page.setDefaultTimeout(PATIENCE);
    const cdp = await page.createCDPSession();
    await cdp.send("Storage.clearDataForOrigin", { origin: origin.replace(/\/$/, ""), storageTypes: "all" });
    await cdp.detach();
    await page.setViewport({ width: 1100, height: 760 });
    await page.evaluateOnNewDocument(policyWatch);
    page.watcher = watch(page);
    return page;
}

// Waits until the course shows the screen and its markup is in place.
async function onScreen(page, id, timeout = PATIENCE) {
    await page.waitForFunction(want => window.kvxRuntime && kvxRuntime.current && kvxRuntime.current.id === want &&
        document.getElementById("kvxScreen").getAttribute("aria-busy") === "false", { timeout }, id);
}

// The one request handler of a page that the test steers: scripts it serves itself, and requests it holds
// back until it lets them through.
async function intercept(page) {
    if (page.steered)
        return page.steered;
    const steered = page.steered = { replacements: {}, holds: [] };
    await page.setRequestInterception(true);
    page.on("request", r => {
        const pathname = new URL(r.url()).pathname;
        const make = steered.replacements[pathname];
        const hold = steered.holds.find(h => h.test(pathname));
        if (make)
            r.respond({ status: 200, contentType: "text/javascript; charset=utf-8", body: make() });
        else if (hold)
            hold.released.then(() => r.continue());
        else
            r.continue();
    });
    return steered;
}

// Serves some of the course's scripts from the test: pathname -> function giving the text.
async function replaceScripts(page, replacements) {
    Object.assign((await intercept(page)).replacements, replacements);
}

// Holds back the requests whose pathname passes the test until the returned function is called: a slow
// server or a late answer, as long as the test wants it, whatever the machine's speed.
async function holdBack(page, test) {
    let release;
    const released = new Promise(resolve => { release = resolve; });
    (await intercept(page)).holds.push({ test, released });
    return release;
}

// Gives the run-time of every page the tab opens from now on a clock that the test moves with
// kvxRuntime.clock.advance(ms): timers that wait fire only then, in the order of their times, so a test of
// a time limit or a delay asserts what happens before and after without waiting for the machine. Timers of
// no delay still run on the next turn of the page, as they do in a browser.
async function testClock(page, start = Date.UTC(2026, 0, 15, 9, 0, 0)) {
    await page.evaluateOnNewDocument(startAt => {
        let now = startAt, next = 1;
        const timers = new Map();
        const add = (fn, ms, every) => {
            const id = next++;
            const wait = Math.max(0, Number(ms) || 0);
            if (wait === 0 && !every)
                timers.set(id, { real: window.setTimeout(() => { timers.delete(id); fn(); }, 0) });
            else
                timers.set(id, { fn, at: now + wait, every: every ? Math.max(1, wait) : 0 });
            return id;
        };
        const clear = id => {
            const t = timers.get(id);
            if (t && t.real !== undefined)
                window.clearTimeout(t.real);
            timers.delete(id);
        };
        const clock = {
            now: () => now,
            setTimeout: (fn, ms) => add(fn, ms, false),
            clearTimeout: clear,
            setInterval: (fn, ms) => add(fn, ms, true),
            clearInterval: clear,
            advance(ms) {
                const end = now + ms;
                for (;;) {
                    let due = null;
                    for (const [id, t] of timers)
                        if (t.at !== undefined && t.at <= end && (!due || t.at < due.t.at))
                            due = { id, t };
                    if (!due)
                        break;
                    now = due.t.at;
                    if (due.t.every)
                        due.t.at += due.t.every;
                    else
                        timers.delete(due.id);
                    try {
                        due.t.fn();
                    } catch (e) {
                        console.error(e);
                    }
                }
                now = end;
            }
        };
        window.kvxRuntime = window.kvxRuntime || {};
        window.kvxRuntime.clock = clock;
    }, start);
}

// Lets the page do everything it has due within its next ms of time (timers of the run-time and of the page,
// events the browser queued, loads it started, animation frames) on the browser's virtual clock, which moves
// on only once the page is idle and stands still while a request is pending: a test that asserts that
// nothing happened asserts it after all of that has run, however fast or slow the machine. The page keeps
// the virtual clock, which from then on jumps ahead whenever the page is idle.
async function runDue(page, ms = 1000) {
    const cdp = await page.createCDPSession();
    try {
        const expired = new Promise(resolve => cdp.once("Emulation.virtualTimeBudgetExpired", resolve));
        await cdp.send("Emulation.setVirtualTimePolicy", { policy: "pauseIfNetworkFetchesPending", budget: ms });
        // A request that never ends would hold the clock for good: that is a failure, not a wait.
        let guard;
        const stuck = new Promise((_, reject) => {
            guard = setTimeout(() => reject(new Error("the page never finished what it had due")), 30000);
        });
        try {
            await Promise.race([expired, stuck]);
        } finally {
            clearTimeout(guard);
        }
        await cdp.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
    } finally {
        await cdp.detach();
    }
}

module.exports = { PATIENCE, launch, watch, freshPage, onScreen, chromiumPath, replaceScripts, holdBack, testClock, runDue };
