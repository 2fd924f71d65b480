/* Corvessa course run-time: the assessment and remediation.
 *
 * The assessment (the last topic of the main menu, or the whole of a course without menus) may be timed,
 * drawn from a pool, put in random order and close on a final performance screen; remediation groups are
 * offered after their trigger screen while the score of their questions stays below their pass mark.
 */
(function (/** @type {KvxRuntime} */ R) {
    "use strict";

    const api = R.api = R.api || /** @type {KvxRuntime["api"]} */ ({});
    const { intText: text, intFormat: format, shuffle, isQuestionScreen } = R;

    // ---------------------------------------------------------------------------------------------
    // The assessment: the last topic of the main menu, or the whole of a course without menus.
    R.fpsList = () => (Array.isArray(R.prefs().fps) ? R.prefs().fps.map(String).filter(R.isScreenId) : []);
    R.isFps = id => R.fpsList().includes(id);
    R.skipScreen = id => R.isFps(id);
    R.resumable = id => R.isFps(id);

    R.assessmentScreens = function () {
        const c = R.course;
        if (!c || !R.prefs().assessment)
            return [];
        if (!c.menuBased)
            return c.stops;
        const last = c.topics.filter(t => t.block === 0).pop();
        return last ? last.screens : [];
    };

    // Random order and a pool: the assessment's question screens are mixed among their places and
    // only as many as the options ask for are kept.
    R.onCourse = R.onCourse || [];
    R.onCourse.push(function (course) {
        const prefs = R.prefs();
        if (!prefs.assessment)
            return;
        const screens = course.menuBased ? (course.topics.filter(t => t.block === 0).pop() || {}).screens : course.stops;
        if (!screens)
            return;
        const questions = screens.filter(isQuestionScreen);
        let chosen = prefs.assessRandom ? shuffle(questions.slice()) : questions.slice();
        const pool = Number(prefs.assessNumQuestions);
        if (pool > 0 && pool < chosen.length) {
            const keep = new Set(shuffle(questions.slice()).slice(0, pool));
            chosen = chosen.filter(id => keep.has(id));
        }
        R.assessmentOrder = chosen.length !== questions.length || chosen.some((id, i) => id !== questions[i]) ? chosen : null;
        if (R.assessmentOrder)
            reorder(course, screens, chosen);
    });

    // The chosen question screens take the question places of the assessment in their new order; places
    // left over (a pool smaller than the questions) are dropped.
    function reorder(course, screens, chosen) {
        const all = screens.slice();
        let n = 0;
        const result = [];
        for (const id of all) {
            if (!isQuestionScreen(id))
                result.push(id);
            else if (n < chosen.length)
                result.push(chosen[n++]);
        }
        screens.splice(0, screens.length, ...result);
        if (course.menuBased) {
            const mine = new Set(all);
            const at = course.stops.findIndex(id => mine.has(id));
            const others = course.stops.filter(id => !mine.has(id));
            const cut = at < 0 ? others.length : at;
            course.stops.splice(0, course.stops.length, ...others.slice(0, cut), ...result, ...others.slice(cut));
        }
        course.first = course.stops[0] || null;
    }

    // A resumed course keeps the order its learner had.
    R.applyAssessmentOrder = function (order) {
        const c = R.course;
        if (!c || order.length === 0)
            return;
        const screens = c.menuBased ? (c.topics.filter(t => t.block === 0).pop() || {}).screens : c.stops;
        if (!screens)
            return;
        const all = new Set(screens.filter(isQuestionScreen));
        const known = R.originalQuestions || [...all];
        const wanted = order.filter(id => known.includes(id) || all.has(id));
        if (wanted.length === 0)
            return;
        // Screens dropped from the pool at start-up are put back first, so that the stored choice wins.
        c.stops.splice(0, c.stops.length, ...R.baseStops);
        const base = c.menuBased ? (c.topics.filter(t => t.block === 0).pop() || {}).screens : c.stops;
        base.splice(0, base.length, ...R.baseAssessment);
        reorder(c, base, wanted);
        R.assessmentOrder = wanted;
    };

    // The plain order is kept so that a stored order can be applied over it; it is taken before the
    // order is mixed.
    R.onCourse.unshift(function (course) {
        const screens = course.menuBased ? (course.topics.filter(t => t.block === 0).pop() || {}).screens : course.stops;
        R.baseAssessment = screens ? screens.slice() : [];
        R.baseStops = course.stops.slice();
        R.originalQuestions = R.baseAssessment.filter(isQuestionScreen);
    });

    // Navigation: the assessment closes on its final performance screen; remediation groups open after
    // their trigger screens.
    R.routes = R.routes || [];
    R.routes.push(function (id, step) {
        if (R.isFps(id))
            return step > 0 ? (R.course.menus[0] && !R.prefs().assessment ? R.course.menus[0] : R.END) : null;
        const rem = remediationRoute(id, step);
        if (rem !== undefined)
            return rem;
        if (step > 0 && lastBeforeResult() === id) {
            const fps = R.resultScreen();
            if (fps)
                return fps;
        }
        if (step < 0 && R.inAssessment(id)) {
            const prefs = R.prefs();
            if (prefs.assessBackEnabled === false || R.assessmentOver)
                return null;
            const before = R.plainNeighbour(id, -1);
            if (!prefs.assessPrevToNonQuestion && isQuestionScreen(id) && before && !isQuestionScreen(before))
                return null;
        }
        return undefined;
    });

    // The screen whose Next leads to the result: the last of the assessment; in a course that is not
    // assessed, the last of the course, or of the main menu's last topic, where the final performance
    // screens are made.
    function lastBeforeResult() {
        const c = R.course;
        const lastTopic = () => c.topics.filter(t => t.block === 0).pop() || { screens: [] };
        const screens = R.prefs().assessment ? R.assessmentScreens() : (c.menuBased ? lastTopic().screens : c.stops);
        return screens[screens.length - 1] || null;
    }

    // The score the result screens go by. Where nothing counts for the score, nothing was missed: the
    // learner has all of it, and passes.
    R.resultScore = () => R.score() ?? 100;

    // The final performance screen for the result: the first for a pass, the second for a fail; a
    // single screen is for everyone.
    R.resultScreen = function () {
        const fps = R.fpsList();
        if (fps.length === 0)
            return null;
        if (fps.length === 1)
            return fps[0];
        return R.resultScore() >= R.passMark() ? fps[0] : fps[1];
    };

    // However a final performance screen is asked for (Next, the outline, a link, the place a course resumes
    // at), the one for the learner's result is shown.
    (R.redirects = R.redirects || []).push(id => (R.isFps(id) ? R.resultScreen() : null));

    R.endAssessment = function () {
        if (R.assessmentOver)
            return;
        R.assessmentOver = true;
        stopAllTimer();
        R.saveState();
        R.resultChanged();
    };

    // The words in braces of a result screen's text, and what each stands for.
    R.resultValues = function () {
        const screens = R.scoredScreens();
        const prefs = R.prefs();
        const count = (/** @type {(id: string) => boolean} */ test) => String(screens.filter(test).length);
        return {
            date: R.resultDate(),
            // The name the learner signed in with or the LMS gave, never an identifier in its place.
            name: String(R.obj().kvxname || ""),
            coursename: String(prefs.courseName || prefs.title || ""),
            judgedquestions: count(id => R.screenRight(id) !== null),
            totalquestions: String(screens.length),
            totalcorrect: count(id => R.screenRight(id) === true),
            totalscore: String(R.resultScore()),
            passmark: String(R.passMark())
        };
    };

    // Today's date as the course's language writes it.
    R.resultDate = function () {
        const today = new Date(R.clock.now());
        const style = /** @type {Intl.DateTimeFormatOptions} */ ({ year: "numeric", month: "long", day: "numeric" });
        try {
            return today.toLocaleDateString(document.documentElement.lang || undefined, style);
        } catch (e) {
            return today.toLocaleDateString(undefined, style);
        }
    };

    // Elements that format a stretch of a paragraph's text without breaking it.
    const inlineElements = new Set(["a", "abbr", "b", "bdi", "bdo", "big", "cite", "code", "data", "del", "dfn", "em",
                                    "font", "i", "ins", "kbd", "mark", "q", "s", "samp", "small", "span", "strike",
                                    "strong", "sub", "sup", "time", "tt", "u", "var"]);

    // The nearest element above the node that is not formatting: the paragraph, item or box it reads in.
    function holderOf(node) {
        let e = node.parentElement;
        while (e && inlineElements.has(e.localName))
            e = e.parentElement;
        return e;
    }

    // The text nodes of the container in stretches that read on without a break: the texts of one paragraph
    // between which formatting only begins or ends (no line break, picture or paragraph of its own). The text
    // of an embed code is the author's markup and stays as written, as it does in the markup's preparation.
    function textStretches(container) {
        const stretches = [];
        let stretch = [], holder = null;
        // An embed's box breaks the stretches as any box does; what it holds is not read.
        const outsideEmbeds = /** @type {NodeFilter} */ (node => (node.parentElement?.hasAttribute("data-kvx-embed")
            ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT));
        const walker = document.createTreeWalker(container, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, outsideEmbeds);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const element = node.nodeType === Node.ELEMENT_NODE;
            if (element ? !inlineElements.has(/** @type {Element} */ (node).localName) : holderOf(node) !== holder) {
                if (stretch.length)
                    stretches.push(stretch);
                stretch = [];
                holder = element ? null : holderOf(node);
            }
            if (!element)
                stretch.push(/** @type {Text} */ (node));
        }
        if (stretch.length)
            stretches.push(stretch);
        return stretches;
    }

    // A text that the filling emptied goes, and so does each formatting element around it that held nothing
    // else: a link left without text would still take the keyboard's focus, with nothing to say where it leads.
    function dropEmptied(text) {
        let node = /** @type {Node} */ (text), above = text.parentElement;
        node.parentNode?.removeChild(node);
        while (above && inlineElements.has(above.localName) && !above.hasChildNodes()) {
            node = above;
            above = above.parentElement;
            node.parentNode?.removeChild(node);
        }
    }

    // Fills the words in braces of the screen's texts with the learner's results, as text; gives the names
    // of the words it filled. A word in braces may run across formatting (its braces in another colour, part
    // of it bold): it is found in the text of its stretch, its characters are taken out of the texts that
    // hold them, and the value goes where the word's first letter was, with that letter's formatting; the
    // texts around it keep theirs.
    R.fillResults = function (container) {
        const values = /** @type {Record<string, string>} */ (R.resultValues());
        const words = new RegExp("\\{(" + Object.keys(values).join("|") + ")\\}", "gi");
        const filled = new Set();
        const emptied = [];
        for (const texts of textStretches(container)) {
            const starts = [], lengths = [];
            let whole = "";
            for (const t of texts) {
                starts.push(whole.length);
                lengths.push(t.data.length);
                whole += t.data;
            }
            if (!whole.includes("{"))
                continue;
            // From the last word to the first, so that what is still to be filled keeps its place.
            for (const match of [...whole.matchAll(words)].reverse()) {
                const begin = /** @type {number} */ (match.index), end = begin + match[0].length, first = begin + 1;
                const word = match[1].toLowerCase();
                filled.add(word);
                texts.forEach((t, k) => {
                    const from = Math.max(begin, starts[k]) - starts[k];
                    const to = Math.min(end, starts[k] + lengths[k]) - starts[k];
                    if (from >= to)
                        return;
                    const holdsFirst = first >= starts[k] && first < starts[k] + lengths[k];
                    t.data = t.data.slice(0, from) + (holdsFirst ? values[word] : "") + t.data.slice(to);
                    if (t.data === "")
                        emptied.push(t);
                });
            }
        }
        emptied.forEach(dropEmptied);
        return filled;
    };

    (R.afterRender = R.afterRender || []).push(function (target, screen) {
        if (target.name !== "main")
            return;
        if (screen.fps || R.isFps(screen.id)) {
            R.endAssessment();
            const filled = R.fillResults(target.container);
            // A result screen whose text does not give the score itself gets a line that does.
            const score = R.score();
            if (score !== null && !filled.has("totalscore")) {
                const lines = [format("yourscore", score)];
                if (R.passMark() > 0)
                    lines.push(format("passmark", R.passMark()));
                // A question's Done button stands at the foot of its panel: there the line goes beside the
                // button, never over it, whatever the panel's height.
                const panels = target.container.querySelectorAll("[id=lowerpanel]");
                (panels.length ? panels[panels.length - 1] : target.container)
                    .append(R.el("p", { className: "kvxScore", role: "status", text: lines.join(" ") }));
            }
        }
    });

    // ---------------------------------------------------------------------------------------------
    // Time limits of the assessment: per question screen, or for the whole assessment.
    let questionTimer = null, allTimer = null;

    function timerLine() {
        let line = document.getElementById("kvxTimer");
        if (!line && R.frame) {
            line = R.el("p", { id: "kvxTimer", className: "kvxTimer", role: "timer", "aria-live": "off" });
            R.frame.top.append(line);
        }
        return line;
    }

    function showTime(seconds) {
        const line = timerLine();
        if (!line)
            return;
        line.hidden = !R.prefs().showTimeRemaining;
        const m = Math.floor(seconds / 60), s = seconds % 60;
        line.textContent = format("timeleft", m + ":" + String(s).padStart(2, "0"));
    }

    function hideTime() {
        const line = document.getElementById("kvxTimer");
        if (line)
            line.hidden = true;
    }

    R.stopQuestionTimer = function () {
        if (questionTimer) {
            R.clock.clearInterval(questionTimer);
            questionTimer = null;
            if (!allTimer)
                hideTime();
        }
    };

    function stopAllTimer() {
        if (allTimer) {
            R.clock.clearInterval(allTimer);
            allTimer = null;
        }
        hideTime();
    }

    function timeUpForQuestions() {
        R.announce(text("timeup"));
        for (const q of R.questions.filter(x => x.main && !x.locked))
            R.evaluate(q, true);
        R.screenQuestionsChanged();
        api.next();
    }

    function timeUpForAll() {
        stopAllTimer();
        R.stopQuestionTimer();
        for (const q of R.questions.filter(x => x.main && !x.locked))
            R.evaluate(q, true);
        R.endAssessment();
        R.announce(text("timeupall"));
        const fps = R.resultScreen();
        if (fps)
            api.gotoNewPage(fps);
        else
            api.finish();
    }

    (R.onNavigation = R.onNavigation || []).push(function (id) {
        const prefs = R.prefs();
        const f = R.frame;
        if (!id || !f)
            return;
        const assessing = R.inAssessment(id);
        if (assessing && R.current) {
            // The assessment's own rules for Next, Back and Menu.
            const canNext = !!R.neighbour(id, 1) && !R.current.nonordinary;
            const waits = prefs.assessNextEnabled === false && R.questionPending;
            f.next.disabled = !canNext || waits;
            f.next.setAttribute("aria-disabled", String(f.next.disabled));
            if (prefs.assessMenuEnabled === false && !R.isFps(id)) {
                f.menu.disabled = true;
                f.menu.setAttribute("aria-disabled", "true");
            }
        }
    });

    // Timers start when an assessment screen arrives.
    (R.onArrive = R.onArrive || []).push(function (screen) {
        const prefs = R.prefs();
        if (!R.inAssessment(screen.id) || R.isFps(screen.id) || R.assessmentOver || !prefs.assessTimeLimit)
            return;
        const all = Number(prefs.assessTimeAll), each = Number(prefs.assessTimeEach);
        if (all > 0 && !allTimer) {
            R.assessmentStarted = R.assessmentStarted || R.clock.now();
            const tick = () => {
                const left = Math.max(0, Math.ceil(all - (R.clock.now() - R.assessmentStarted) / 1000));
                showTime(left);
                if (left <= 0)
                    timeUpForAll();
            };
            allTimer = R.clock.setInterval(tick, 250);
            tick();
        }
        if (each > 0 && isQuestionScreen(screen.id) && R.questions.some(q => q.main && !q.locked && q.scored)) {
            const end = R.clock.now() + each * 1000;
            const tick = () => {
                const left = Math.max(0, Math.ceil((end - R.clock.now()) / 1000));
                if (!allTimer)
                    showTime(left);
                if (left <= 0) {
                    R.stopQuestionTimer();
                    timeUpForQuestions();
                }
            };
            questionTimer = R.clock.setInterval(tick, 250);
            tick();
        }
    });

    // ---------------------------------------------------------------------------------------------
    // Remediation: kvxRemediation (the pages script) lists the groups of screens, each with its question
    // screens, pass mark, trigger screen, first screen and the screens to leave it for.
    R.remediations = function () {
        const list = Array.isArray(window.kvxRemediation) ? window.kvxRemediation : [];
        return list.filter(r => r && typeof r === "object" && /^\[\d+\]\[\d+\]$/.test(String(r.at))).map(r => {
            const [n, m] = String(r.at).slice(1, -1).split("][").map(Number);
            const group = (Array.isArray(window.p) && p[n] && Array.isArray(p[n][m]) ? p[n][m] : []).map(String);
            return {
                at: n + ":" + m, screens: group.slice(1).filter(R.isScreenId),
                questions: (Array.isArray(r.questions) ? r.questions : []).map(String).filter(R.isScreenId),
                passMark: Number(r.passMark) || 0, trigger: String(r.trigger || ""),
                start: String(r.start || ""), reverseOut: String(r.reverseOut || ""), completion: String(r.completion || "")
            };
        }).filter(r => r.screens.length > 0);
    };

    R.excludedGroups = function () {
        return new Set(R.remediations().map(r => r.at));
    };

    R.remediationOf = id => R.remediations().find(r => r.screens.includes(id));
    const baseResumable = R.resumable;
    R.resumable = id => baseResumable(id) || !!R.remediationOf(id);

    // The share of a remediation's questions answered right, in percent; a survey among them counts as
    // little as it does for the course's score.
    R.remediationScore = function (r) {
        const unscored = R.unscoredScreens();
        const questions = r.questions.filter(id => !unscored.has(id));
        if (questions.length === 0)
            return 100;
        const right = questions.filter(id => R.screenRight(id) === true).length;
        return Math.round(100 * right / questions.length);
    };

    R.remediationDone = new Set();

    function remediationRoute(id, step) {
        const inside = R.remediationOf(id);
        if (inside) {
            const i = inside.screens.indexOf(id) + step;
            if (i >= 0 && i < inside.screens.length)
                return inside.screens[i];
            if (step < 0)
                return R.isScreenId(inside.reverseOut) ? inside.reverseOut : (inside.trigger || null);
            // Completed: on to the completion screen, or on from the trigger as if there had been none.
            return R.isScreenId(inside.completion) ? inside.completion : R.plainNeighbour(inside.trigger, 1);
        }
        if (step > 0) {
            const offer = R.remediations().find(r => r.trigger === id && R.remediationScore(r) < r.passMark);
            if (offer)
                return offer.screens.includes(offer.start) ? offer.start : offer.screens[0];
        }
        return undefined;
    }

    (R.afterRender = R.afterRender || []).push(function (target, screen) {
        if (target.name === "main" && R.remediationOf(screen.id) && R.remediationOf(screen.id).screens[0] === screen.id)
            R.announce(text("remediation"));
    });

    // The end of the course counts as reached when the course is finished, not when it is left part way.
    (R.onFinish = R.onFinish || []).unshift(function (finished) {
        if (!finished)
            return;
        R.reachedEnd = true;
        R.resultChanged();
    });
})(window.kvxRuntime = window.kvxRuntime || /** @type {KvxRuntime} */ ({}));
