#!/usr/bin/env python3
"""Counts how the public functions of the headless folders tell their callers that they failed.

    tools/error_styles.py [--list] [folder ...]     (default folders: document publish import image)

Without folders it also lists the headless files of model/ that use a prompt: the model sits below the four
boundaries, and a prompt there would reach the author from under all of them. Its own boundary is not counted.

CORV_ROOT names another checkout to count (a tree exported from an earlier commit, say).

A folder's boundary is every public function declared in its own headers (folder/*.h and the headers of its
other sub-folders, such as image/qt/*.h, but not folder/ui/) that a file of another source folder calls: that file includes the header and names the function followed by "(".
Tests, benchmarks and fuzzers are not callers. Each boundary function gets one style:

  result      returns CResult<T> or CStatus
  error-out   takes a QString pointer or reference meant for the failure's text
  prompt      takes a CPrompt to report through
  last-error  returns bool or int from a class that keeps the failure's text for a later call
  exception   documented in its header as throwing
  optional    returns std::optional
  null        returns a null pointer on failure (its header says so) and tells the author itself
  code        returns an int that is negative or zero on failure
  bool        returns a bare bool for failure
  command     a member of a command class (its name ends in "Command", "Commands" or "Controller"): what a
              menu command or a window's button runs whole. It shows its own messages through the prompt, as
              commands do, and its bool or outcome only says whether it went ahead
  answer      returns bool or std::optional as the answer to a question, which is no failure: predicates
              (Is..., Has..., Can..., Stays...) and the names listed in ANSWERS below, each with its reason

The figure to watch is the count of boundary functions in any style but "result", "command" and "answer".
"""

import os
import re
import sys

ROOT = os.environ.get("CORV_ROOT") or os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_FOLDERS = ["app", "dialogs", "document", "editor", "image", "import", "model", "platform", "publish",
                  "slideexport", "spell"]

# bool or optional results that answer a question rather than report a failure.
ANSWERS = {
    "ApplySettings": "whether the settings changed anything (the caller marks the project modified)",
    "AddGlossaryItem": "whether the term was new; a term already listed is kept as it is",
    "SaveFault": "a test hook's answer",
    "ContainsScreen": "lookup",
    "VersionMatches": "comparison",
    "Holds": "lookup",
    "StaysInside": "path comparison",
    "FolderOfStaysInside": "path comparison",
    "MayWipe": "whether a folder may be emptied (the caller words the refusal)",
    "Active": "whether a checked scope is open",
    "TooFewQuestions": "whether the course has fewer question screens than its setting asks",
    "StandsAlone": "whether a screen is published on its own",
    "WasCancelled": "whether the author cancelled",
    "WantsSourcePathFocus": "window hint",
    "ScrambleString": "no text for a key the scrambler cannot use; the caller writes the plain text",
    "FormatBackupTimestamp": "whether the file name carries a time stamp",
    "ExtractBetweenMarkers": "whether the text holds both markers",
    "InUse": "whether a writer is open",
    "Failed": "the state of a copier that already returned its status",
    "KeywordPasses": "whether a search found a picture",
    "TryWindows": "whether a search found a picture",
    "JudgeHits": "whether a search found a picture",
    "DrawFrom": "whether a search found a picture",
    "PickByCategory": "whether a search found a picture",
    "PickByType": "whether a search found a picture",
    "PickAny": "whether a search found a picture",
    "AddShapeEntries": "whether the component adds shape entries",
    "EditAutoBackupSettings": "whether the author confirmed the window (the window's own interface)",
    "CopyResizedLogo": "whether a screen preview has a logo; the preview is shown without one, nothing to tell",
    "AlphaIsValid": "whether the picture has an alpha plane",
}
ANSWER_PREFIXES = ("Is", "Has", "Can", "Contains", "Was", "Wants", "Holds", "Stays", "May", "Matches", "Should")
# Functions whose int is a count or a measure, never a failure code.
NOT_CODES_PREFIXES = ("Get", "Count", "Take", "Main", "Random", "Level", "Allowed", "Image", "Row", "Column", "Cell",
                      "Menu", "Zip", "Now")

DECL = re.compile(
    r"^\s*(?:template\s*<[^>]*>\s*)?(?P<spec>(?:(?:static|virtual|inline|explicit|constexpr|\[\[nodiscard\]\])\s+)*)"
    r"(?P<ret>[A-Za-z_][\w:<>,\s\*&]*?[\w>])(?P<ptr>\s*[\*&]+\s*|\s+)(?P<name>[A-Za-z_]\w*)\s*\((?P<params>[^;{}]*?)\)\s*"
    r"(?P<tail>(?:const|override|noexcept|final|\s)*)\s*(?:[;{=]|->)", re.S | re.M)
CLASS = re.compile(r"^\s*(class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)[^;]*?\{", re.M)
ERROR_PARAM = re.compile(r"QString\s*[\*&]\s*\w*(?:error|Error|reason|Reason|message|Message)\w*")
KEEPS_ERROR = re.compile(r"\b(GetErrorText|LastError|GetLastErrorText|ErrorText|ErrorString|LastErrorText)\s*\(")


def strip_comments(text):
    """The text without comments; access labels end like statements ("public;"), keeping every position."""
    text = re.sub(r"//[^\n]*", lambda m: " " * len(m.group(0)), text)
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    text = re.sub(r"\b(public|private|protected)(\s*):", r"\1\2;", text)
    return re.sub(r"^\s*#[^\n]*", lambda m: " " * len(m.group(0)), text, flags=re.M)


def class_spans(text):
    """(name, start, end, default access) for each class body, by brace matching."""
    spans = []
    for m in CLASS.finditer(text):
        depth, i = 0, m.end() - 1
        while i < len(text):
            if text[i] == "{":
                depth += 1
            elif text[i] == "}":
                depth -= 1
                if depth == 0:
                    break
            i += 1
        spans.append((m.group(2), m.end(), i, "private" if m.group(1) == "class" else "public"))
    return spans


def access_at(text, spans, pos):
    """The innermost class around pos and the access in force there; (None, "public") outside classes."""
    inner = None
    for s in spans:
        if s[1] <= pos <= s[2] and (inner is None or s[1] > inner[1]):
            inner = s
    if inner is None:
        return None, "public"
    access = inner[3]
    for m in re.finditer(r"\b(public|private|protected)\s*;", text[inner[1]:pos]):
        access = m.group(1)
    return inner, access


def declarations(path):
    raw = open(path, encoding="utf-8").read()
    text = strip_comments(raw)
    spans = class_spans(text)
    for m in DECL.finditer(text):
        ret, name = (m.group("ret") + m.group("ptr").strip()).strip(), m.group("name")
        if ret in ("return", "else", "new", "delete", "using", "typedef", "friend") or name.startswith("operator"):
            continue
        if re.match(r"^(if|while|for|switch|return|sizeof)$", name):
            continue
        cls, access = access_at(text, spans, m.start())
        if access != "public":
            continue
        if cls is not None and name in (cls[0], "~" + cls[0]):
            continue
        body = text[cls[1]:cls[2]] if cls else ""
        start = m.start("ret")
        comment = raw[max(text.rfind(";", 0, start), text.rfind("}", 0, start), text.rfind("{", 0, start)) + 1:start]
        yield {
            "name": name, "ret": re.sub(r"\s+", " ", ret), "params": re.sub(r"\s+", " ", m.group("params")),
            "class": cls[0] if cls else None, "keeps_error": bool(KEEPS_ERROR.search(body)),
            "comment": comment,
            "throws": "Throws" in comment,
        }


def style_of(d):
    ret, params, name = d["ret"], d["params"], d["name"]
    if d["class"] and re.search(r"(Command|Commands|Controller)$", d["class"]) and \
            re.fullmatch(r"(?:virtual )?(bool|void|int|Outcome)", ret) and name not in ANSWERS and \
            not name.startswith(ANSWER_PREFIXES) and not re.search(r"\bCResult\b|\bCStatus\b", ret):
        return "command" if ret != "void" or "CPrompt" in params else None
    if re.search(r"\bCResult\b|\bCStatus\b", ret):
        return "result"
    if "CPrompt" in params:
        return "prompt"
    if ERROR_PARAM.search(params):
        return "error-out"
    if d["throws"]:
        return "exception"
    is_bool = re.fullmatch(r"(?:virtual )?bool", ret) is not None
    is_int = re.fullmatch(r"int|qint64|int64_t", ret) is not None
    if name in ANSWERS or name.startswith(ANSWER_PREFIXES):
        return "answer" if (is_bool or ret.startswith("std::optional")) else None
    if ret.startswith("std::optional"):
        return "optional"
    if (ret.endswith("*") or ret.startswith("std::unique_ptr")) and \
            re.search(r"\bNull\b[^.]*\b(reported|told|telling|cannot|fails?)\b", d["comment"]):
        return "null"
    if (is_bool or is_int) and d["keeps_error"]:
        return "last-error"
    if is_bool:
        return "bool"
    if is_int and not name.startswith(NOT_CODES_PREFIXES):
        return "code"
    return None


def source_files(exclude):
    for folder in SOURCE_FOLDERS:
        if folder == exclude:
            continue
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    yield os.path.join(dirpath, f)


PROMPT_USE = re.compile(r"\bCPrompt\b|\bPrompt\(\)\s*\.|\bprompt\s*(?:\.|->)\s*(?:Ask|Error|Warning|Information|YesNo|OkCancel)")


def prompt_files(folder):
    """The headless files of the folder that ask or tell the author through a CPrompt, command files aside."""
    found = []
    for f in sorted(os.listdir(os.path.join(ROOT, folder))):
        if not f.endswith((".cpp", ".h")) or re.search(r"(Command|Commands|Controller)\.(cpp|h)$", f):
            continue
        if PROMPT_USE.search(strip_comments(open(os.path.join(ROOT, folder, f), encoding="utf-8").read())):
            found.append(f)
    return found


def print_prompt_files(folder):
    prompts = prompt_files(folder)
    print(f"{folder}: headless files that use a prompt: {len(prompts)}" + (f" ({' '.join(prompts)})" if prompts else ""))
    return len(prompts)


def boundary_headers(folder):
    """The folder's headers and those of its sub-folders other than ui/, as paths inside the folder."""
    base = os.path.join(ROOT, folder)
    headers = [h for h in sorted(os.listdir(base)) if h.endswith(".h")]
    for sub in sorted(os.listdir(base)):
        if sub != "ui" and os.path.isdir(os.path.join(base, sub)):
            headers += [f"{sub}/{h}" for h in sorted(os.listdir(os.path.join(base, sub))) if h.endswith(".h")]
    return headers


def main(argv):
    listing = "--list" in argv
    folders = [a for a in argv if not a.startswith("--")]
    prompts_only = [] if folders else ["model"]
    folders = folders or ["document", "publish", "import", "image"]
    total = {}
    prompt_count = 0
    for folder in folders:
        outside = {}
        for path in source_files(folder):
            raw = open(path, encoding="utf-8", errors="replace").read()
            includes = re.findall(r'#include\s*("[^"]+")', raw)
            # A source file also reaches what its own header includes.
            own = os.path.splitext(path)[0] + ".h"
            if path.endswith(".cpp") and os.path.exists(own):
                includes += re.findall(r'#include\s*("[^"]+")', open(own, encoding="utf-8", errors="replace").read())
            outside[path] = (includes, strip_comments(raw))
        counts = {}
        for header in boundary_headers(folder):
            include = f'"{folder}/{header}"'
            users = [t for p, (inc, t) in outside.items() if include in inc or (f'"{header}"' in inc and
                                                                                  os.path.dirname(p).endswith(folder))]
            if not users:
                continue
            for d in declarations(os.path.join(ROOT, folder, header)):
                style = style_of(d)
                if style is None:
                    continue
                call = re.compile(r"\b" + re.escape(d["name"]) + r"\s*\(")
                if not any(call.search(t) for t in users):
                    continue
                counts[style] = counts.get(style, 0) + 1
                total[style] = total.get(style, 0) + 1
                if listing:
                    owner = (d["class"] + "::") if d["class"] else ""
                    print(f"{folder}/{header}: {style:10} {d['ret']} {owner}{d['name']}({d['params']})")
        print(f"{folder}: " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())))
        prompt_count += print_prompt_files(folder)
    for folder in prompts_only:
        prompt_count += print_prompt_files(folder)
    others = sum(v for k, v in total.items() if k not in ("result", "answer", "command"))
    print("all: " + ", ".join(f"{k} {v}" for k, v in sorted(total.items())) + f"; in another style: {others}"
          f"; headless files that use a prompt: {prompt_count}")


if __name__ == "__main__":
    main(sys.argv[1:])
