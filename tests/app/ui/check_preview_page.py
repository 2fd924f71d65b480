#!/usr/bin/env python3
"""Looks at the screen preview's page as the author's browser shows it.

    check_preview_page.py PREVIEW_PAGE SCREEN_TITLE SCREEN_TEXT SHOT

The preview page is loaded from the file system in headless Chromium. It must stay on itself (not go on to
the course's sign-in page) and show the screen titled SCREEN_TITLE with SCREEN_TEXT on it, neither the
course's expiry notice nor a screen that could not be loaded, without any console error, uncaught exception
or missing file. A picture of the page is kept in SHOT. Exits 77 (skipped) without Chromium.
"""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE.parent.parent / "publish" / "startpage"))
from check_start_page import problems_of, open_page, save_screenshot, run_in_browser, wait_until  # noqa: E402

FACTS = """JSON.stringify({
    page: decodeURIComponent(location.pathname.split("/").pop()),
    screen: (document.getElementById("kvxMain") || {getAttribute: () => ""}).getAttribute("aria-label") || "",
    shown: ((document.getElementById("kvxMain") || {}).innerText || "").replace(/\\s+/g, " ").trim(),
    loadError: !!document.querySelector(".kvxLoadError"),
    expired: !!document.querySelector(".kvxExpired")
})"""


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    preview, title, text, shot = sys.argv[1:]
    pathlib.Path(shot).parent.mkdir(parents=True, exist_ok=True)

    def drive(browser):
        failures = []
        session = open_page(browser)
        browser.send("Page.navigate", {"url": pathlib.Path(preview).as_uri()}, session=session)
        browser.wait_for("Page.loadEventFired")
        # The run-time asks for its screen once the page has loaded.
        wait_until(browser, session)
        facts = json.loads(browser.send("Runtime.evaluate", {"expression": FACTS, "returnByValue": True},
                                        session=session)["result"]["value"])
        print("preview: " + json.dumps(facts))
        expected = {"page": pathlib.Path(preview).name, "loadError": False, "expired": False}
        failures += ["%s is %r, expected %r" % (key, facts.get(key), value)
                     for key, value in expected.items() if facts.get(key) != value]
        if title not in facts["screen"] or text not in facts["shown"]:
            failures.append("the preview does not show the screen %r with %r: %s" % (title, text, json.dumps(facts)))
        save_screenshot(browser, session, shot)
        failures += problems_of(browser.events)
        return failures

    return run_in_browser(drive, "The preview shows the screen %r." % title)


if __name__ == "__main__":
    sys.exit(main())
