/* Corvessa course run-time: Flash questions.
 *
 * The screen's start-up entry new CustomObj('swf')
 * makes the question; the kind registers itself in the table of question kinds that kvx_question.js keeps.
 */
(function (/** @type {KvxRuntime} */ R) {
    "use strict";

    const { Question } = R;

    class FlashQuestion extends Question {
        constructor(kind) {
            super("custom");
            this.custom = String(kind);
            this.scored = false;
            this.hasDone = false;
            // Nothing is ever submitted here: the pages script lists the screen among those that never
            // count for the score.
            this.attempts = 1;
        }

        build() {}
        wireDone() {}
        isEmpty() {
            return false;
        }
        response() {
            return "";
        }
        restore() {}
    }

    R.questionKinds.FlashQuestion = FlashQuestion;
})(window.kvxRuntime = window.kvxRuntime || /** @type {KvxRuntime} */ ({}));

function CustomObj(kind) {
    "use strict";
    this.kind = String(kind);
    this.question = kvxRuntime.questionShown(() => new kvxRuntime.questionKinds.FlashQuestion(this.kind));
}
