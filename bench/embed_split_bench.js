"use strict";
// embed_split_bench: how long a learner waits for a screen whose embed code holds N boxes of one line each
// (<div class="w"><p>line</p></div>), before a text box and a question, at N = 1,000, 4,000 and 8,000. The
// screen comes as the program publishes it now (its embed code apart from its markup, in the screen file's
// list of embed codes) and, beside it, as it was published before, with the embed code inside the markup,
// shown through the split that looked for the code's end (kept below as the reference, over the run-time's
// own parsing). Both are shown by the run-time of the course page in Debian's headless Chromium, from
// kvx.updatePage to the laid-out screen; the figures are the best of several runs (an argument sets how
// many, 3 by default). The screen is the program's own: a course published by publish_runtime_course
// (authoredmedia, its screen "4"), whose embed code the bench replaces.
//
// Run it as the runtime tests run (cmake --build build --target embed_split_bench sets all this):
//   CORV_PUBLISH_COURSE=build/tests/runtime/publish_runtime_course CORV_PROGRAM_DIR=build/bin \
//   NODE_PATH=build/runtime-node/node_modules node bench/embed_split_bench.js [runs]
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const lib = path.join(__dirname, "..", "tests", "runtime", "lib");
const course = require(path.join(lib, "course"));
const { serve } = require(path.join(lib, "serve"));
const { launch } = require(path.join(lib, "browser"));

const sizes = [1000, 4000, 8000];
const runs = Math.max(1, Number(process.argv[2]) || 3);

// The object a screen file hands the run-time.
function screenObject(file) {
    let object = null;
    vm.runInNewContext(fs.readFileSync(file, "utf8"), { kvx: { updatePage: o => { object = o; } } });
    return object;
}

// The same screen with its one embed code, as published now and as published before (the code in its box
// inside the markup, the list gone).
function screens(published, code) {
    const now = { ...published, embeds: [code] };
    const before = { ...published, contents: published.contents.replace(/<div style='([^']*)' data-kvx-embed='0'><\/div>/,
                                                                          (box, style) => "<div style='" + style + "'>" + code + "</div>") };
    delete before.embeds;
    return { now, before };
}

// The split as the run-time had it, for the screens with the embed code inside the markup: each "</div>" of
// the code is tried as its end, and the rest of the screen read again for each.
function installReference() {
    const R = window.kvxRuntime;
    const embedBox = "<div style='position:absolute; left:-?\\d+px; top:-?\\d+px;'>";
    const embedBoxAt = new RegExp(embedBox, "y");
    const nextEmbedBox = new RegExp(embedBox, "g");
    // Elements whose text runs to their end tag, and elements that have no end tag.
    const textElements = new Set(["script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes",
                                  "noscript", "plaintext"]);
    const voidElements = new Set(["area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                  "param", "source", "track", "wbr"]);
    const tagAt = /<(\/?)([a-zA-Z][^\s\/>]*)(?:[^>"']|"[^"]*"|'[^']*')*>/y;

    // Whether the markup from `from` on, to its end or to the next embed box outside any element, is markup
    // as the program writes it: elements that each end where they began, comments and texts that end. What
    // follows one of an embed code's own "</div>" is not: it holds the box's "</div>", which ends nothing
    // opened there.
    function wholeMarkupFrom(html, from) {
        const open = [];
        let lower = null;
        for (let i = from; ;) {
            i = html.indexOf("<", i);
            if (i < 0)
                return open.length === 0;
            embedBoxAt.lastIndex = i;
            if (open.length === 0 && embedBoxAt.test(html))
                return true;
            if (html.startsWith("<!--", i)) {
                const end = html.indexOf("-->", i + 4);
                if (end < 0)
                    return false;
                i = end + 3;
                continue;
            }
            tagAt.lastIndex = i;
            const tag = tagAt.exec(html);
            if (!tag) {
                // A "<" that begins no tag is text; one that begins a tag left unfinished, a declaration or
                // a processing instruction is not markup the program writes.
                if (/^<[a-zA-Z\/!?]/.test(html.slice(i, i + 2)))
                    return false;
                ++i;
                continue;
            }
            i = tagAt.lastIndex;
            const name = tag[2].toLowerCase();
            if (tag[1]) {
                if (!voidElements.has(name) && open.pop() !== name)
                    return false;
            } else if (textElements.has(name)) {
                lower = lower || html.toLowerCase();
                const end = lower.indexOf("</" + name, i);
                if (end < 0)
                    return false;
                open.push(name);
                i = end;
            } else if (!voidElements.has(name)) {
                open.push(name);
            }
        }
    }

    // The screen markup in its pieces, in order: the program's markup ({ markup }) and the embed codes
    // ({ box, code }, the box's start tag and the code in it). An embed code ends at the first of the "</div>"
    // after it from which on the markup is the program's again; where none is, it runs to the end.
    const splitMarkup = function (html) {
        html = String(html);
        const pieces = [];
        for (let at = 0; ;) {
            nextEmbedBox.lastIndex = at;
            const box = nextEmbedBox.exec(html);
            if (!box) {
                pieces.push({ markup: html.slice(at) });
                return pieces;
            }
            pieces.push({ markup: html.slice(at, box.index) });
            const start = box.index + box[0].length;
            let end = html.indexOf("</div>", start);
            while (end >= 0 && !wholeMarkupFrom(html, end + 6))
                end = html.indexOf("</div>", end + 1);
            if (end < 0)
                end = html.endsWith("</div>") && html.length - 6 >= start ? html.length - 6 : html.length;
            pieces.push({ box: box[0], code: html.slice(start, end) });
            at = Math.min(end + 6, html.length);
        }
    };

    // The screen markup as nodes apart from the page: the program's markup prepared and parsed, each embed
    // code parsed on its own, as written, into its box.
    window.kvxBenchReference = function (html) {
        const fragment = document.implementation.createHTMLDocument("").createDocumentFragment();
        for (const piece of splitMarkup(html)) {
            if (piece.code === undefined) {
                if (piece.markup)
                    fragment.append(R.parseMarkup(R.prepareMarkup(piece.markup)));
                continue;
            }
            const box = R.parseMarkup(piece.box + "</div>");
            const holder = box.firstElementChild;
            if (holder)
                holder.append(R.parseMarkup(piece.code));
            fragment.append(box);
        }
        return fragment;
    };
}

// Milliseconds the markup alone takes to become nodes apart from the page (the split and the parsing), and
// from kvx.updatePage to the laid-out screen; and whether the screen holds the code's boxes in one box with
// the question after it.
async function show(page, screen, reference, n) {
    return page.evaluate((o, useReference, count) => {
        const R = window.kvxRuntime;
        const own = R.screenMarkup;
        if (useReference)
            R.screenMarkup = window.kvxBenchReference;
        try {
            let start = performance.now();
            R.screenMarkup(o.contents, o.embeds);
            const markup = performance.now() - start;
            start = performance.now();
            kvx.updatePage(o);
            void document.body.offsetHeight;
            const whole = performance.now() - start;
            const shown = document.querySelectorAll("#kvxScreen > div > div.w").length === count &&
                !!document.querySelector("#kvxScreen #option1");
            return { markup, whole, shown };
        } finally {
            R.screenMarkup = own;
        }
    }, screen, reference, n);
}

async function main() {
    const work = course.publish("authoredmedia", "standalone");
    const server = await serve(path.join(work, "out"));
    const browser = await launch();
    try {
        const { ids } = JSON.parse(fs.readFileSync(path.join(work, "order.json"), "utf8"));
        const content = path.join(work, "out", "content");
        const name = fs.readdirSync(content).find(f => f.endsWith("_" + ids["4"] + ".js"));
        const published = screenObject(path.join(content, name));
        const page = await browser.newPage();
        await page.goto(server.base + "content/ind.htm", { waitUntil: "load" });
        await page.waitForFunction(() => window.kvxRuntime && kvxRuntime.current);
        await page.evaluate(installReference);
        console.log("a screen whose embed code holds N boxes of a line, before a text box and a question, in Chromium, best of " +
                    runs + ": shown (kvx.updatePage to the laid-out screen) and its markup alone (made into nodes " +
                    "apart from the page); the embed code apart from the markup, beside the reference (the code " +
                    "inside the markup, split by looking for its end)");
        // One showing each way first, so that neither pays for the browser's first compile of the code.
        const warm = screens(published, '<div class="w"><p>line</p></div>'.repeat(sizes[0]));
        await show(page, warm.before, true, sizes[0]);
        await show(page, warm.now, false, sizes[0]);
        for (const n of sizes) {
            const { now, before } = screens(published, '<div class="w"><p>line</p></div>'.repeat(n));
            const best = { now: { markup: Infinity, whole: Infinity }, before: { markup: Infinity, whole: Infinity } };
            let same = true;
            for (let run = 0; run < runs; ++run) {
                for (const [which, screen] of [["before", before], ["now", now]]) {
                    const { markup, whole, shown } = await show(page, screen, which === "before", n);
                    best[which].markup = Math.min(best[which].markup, markup);
                    best[which].whole = Math.min(best[which].whole, whole);
                    same = same && shown;
                }
            }
            const ms = (/** @type {number} */ v) => v.toFixed(1).padStart(9) + " ms";
            console.log(`  N = ${String(n).padStart(5)}  shown: split apart ${ms(best.now.whole)}   reference ${ms(best.before.whole)}` +
                        `   markup alone: split apart ${ms(best.now.markup)}   reference ${ms(best.before.markup)}` +
                        `   ${same ? "same screen" : "SCREEN DIFFERS"}`);
            console.log(`embed_split pairs=${n} shown_ms=${best.now.whole.toFixed(1)} reference_shown_ms=${best.before.whole.toFixed(1)} ` +
                        `markup_ms=${best.now.markup.toFixed(1)} reference_markup_ms=${best.before.markup.toFixed(1)}`);
        }
    } finally {
        await browser.close();
        await server.close();
        course.remove(work);
    }
}

main().catch(e => {
    console.error(e);
    process.exit(1);
});
