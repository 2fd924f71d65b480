"use strict";
// The browser tests' watch of a page, fed the browser's reports by hand in the orders the browser may send
// them, so that a check never fails or passes by the order in which two reports of one event arrive.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { EventEmitter } = require("events");
const { watch } = require("./lib/browser");

const base = "http://127.0.0.1:8000/content/";

// The two reports the browser gives of a request answered with an error: its response, and a console error
// that names the request's address.
const reportsOf = (address, status) => ({
    response: page => page.emit("response", { status: () => status, url: () => base + address }),
    console: page => page.emit("console", {
        type: () => "error",
        text: () => "Failed to load resource: the server responded with a status of " + status + " (Refused)",
        location: () => ({ url: base + address })
    })
});

// Guards a test that provoked a refusal and took it out of the watch once the first of its two reports had
// come: when the second came after that, the test failed at its end with the refusal it had asked for. An
// excused refusal stays out of the watch whichever report comes first and however late; answers the excuse
// does not name (another status, another request, the same address unmarked) are still problems.
test("a refusal provoked on purpose stays out of the watch whenever its reports come", () => {
    const cases = [
        { name: "the response, then the console, both before the take", before: ["response", "console"], after: [] },
        { name: "the console, then the response, both before the take", before: ["console", "response"], after: [] },
        { name: "the console only after the take", before: ["response"], after: ["console"] },
        { name: "the response only after the take", before: ["console"], after: ["response"] },
        { name: "both after the take", before: [], after: ["response", "console"] }
    ];
    for (const c of cases) {
        const page = new EventEmitter();
        const watcher = watch(page);
        watcher.excuse("include/checkregister.php?too-long", 400);
        const refusal = reportsOf("include/checkregister.php?too-long", 400);
        c.before.forEach(kind => refusal[kind](page));
        assert.deepEqual(watcher.take(), [], c.name);
        c.after.forEach(kind => refusal[kind](page));
        assert.deepEqual(watcher.take(), [], c.name + ", at the end");
    }

    const page = new EventEmitter();
    const watcher = watch(page);
    watcher.excuse("include/checkregister.php?too-long", 400);
    for (const [address, status] of [["include/checkregister.php?too-long", 500], ["include/checkregister.php", 400],
                                     ["include/checksignin.php", 400]]) {
        const other = reportsOf(address, status);
        other.response(page);
        other.console(page);
        assert.equal(watcher.take().length, 2, address + " " + status);
    }
});

// Guards a check that asserted the reports it expects as soon as the page got where it waited for: a report
// that comes a moment later is waited for, and one that never comes fails the check with what the watch has.
test("a report expected is waited for, and one that never comes fails the wait", async () => {
    const page = new EventEmitter();
    const watcher = watch(page);
    const missing = reportsOf("demo_5_5.js", 404);
    const waiting = watcher.seen(/console: Failed to load resource.*demo_5_5\.js/);
    missing.response(page);
    setImmediate(() => missing.console(page));
    await waiting;
    assert.equal(watcher.take().length, 2);
    await assert.rejects(watcher.seen(/never/, 50), /no report like \/never\/ came within 50 ms/);
});
