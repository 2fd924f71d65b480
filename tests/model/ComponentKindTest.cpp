#include "model/ComponentBase.h"
#include "model/ComponentKind.h"

#include <gtest/gtest.h>

#include <set>

// Guards against a kind missing from the kind table, or standing at another kind's code: every lookup of
// what a kind does would then answer for the wrong kind.
TEST(ComponentKind, EveryTypeCodeHasItsRowInCodeOrder)
{
    const auto kinds = CComponentKind::All();
    ASSERT_EQ(int(kinds.size()), kComponentTypeCount);
    std::set<std::string> names;
    for (int type = 0; type < kComponentTypeCount; ++type) {
        const CComponentKind &kind = kinds[size_t(type)];
        EXPECT_EQ(kind.type, type);
        EXPECT_EQ(&CComponentKind::Of(type), &kind);
        EXPECT_STRNE(kind.className, "") << type;
        EXPECT_STRNE(kind.name, "") << type;
        EXPECT_TRUE(names.insert(kind.name).second) << "two kinds named " << kind.name;
        // A kind that is made makes itself: the row's creator is the kind's own class.
        if (kind.create) {
            EXPECT_EQ(kind.create(nullptr)->GetType(), type) << kind.className;
        }
    }
}

// Guards the rows' answers against a slip in one of them: the kinds each trait and command set names.
TEST(ComponentKind, TraitsAndCommandsNameTheirKinds)
{
    const auto kindsWith = [](auto has) {
        std::set<int> kinds;
        for (const CComponentKind &kind : CComponentKind::All())
            if (has(kind))
                kinds.insert(kind.type);
        return kinds;
    };
    const auto trait = [&](CComponentKind::Trait t) {
        return kindsWith([t](const CComponentKind &k) { return k.Has(t); });
    };
    const auto command = [&](CComponentKind::Command c) {
        return kindsWith([c](const CComponentKind &k) { return k.Takes(c); });
    };
    using K = CComponentKind;
    const std::set<int> questions{ct_complete_paragraph, ct_fill_blanks, ct_match_pairs, ct_multiple_choice,
                                  ct_part_identification, ct_likert};
    EXPECT_EQ(trait(K::kQuestionPanel), questions);
    std::set<int> screenQuestions = questions;
    screenQuestions.insert({ct_free_form_text, ct_video, ct_flash_question, ct_flash_video});
    EXPECT_EQ(trait(K::kScreenQuestion), screenQuestions);
    std::set<int> pastable = questions;
    pastable.insert({ct_audio, ct_video, ct_flash_question, ct_flash_video, ct_youtube, ct_image, ct_textbox, ct_table,
                     ct_html_editor, ct_ellipse, ct_rectangle});
    EXPECT_EQ(trait(K::kPastable), pastable);
    std::set<int> windowless{ct_line, ct_media, ct_remediation};
    for (int type = 0; type < kComponentTypeCount; ++type)
        EXPECT_EQ(CComponentKind::Is(type, K::kCanvasWindow), !windowless.count(type)) << type;
    EXPECT_EQ(trait(K::kTopicButton), (std::set<int>{ct_small_topic, ct_large_topic}));
    EXPECT_EQ(trait(K::kEditingWindow), (std::set<int>{ct_textbox, ct_table, ct_html_editor}));
    EXPECT_EQ(trait(K::kKeepsSize), (std::set<int>{ct_audio, ct_youtube}));
    EXPECT_EQ(trait(K::kKeepsAspect), (std::set<int>{ct_image}));

    EXPECT_EQ(command(K::kEditsText), (std::set<int>{ct_textbox, ct_html_editor}));
    EXPECT_EQ(command(K::kCutCopy), (std::set<int>{ct_textbox, ct_html_editor, ct_image, ct_video, ct_audio}));
    EXPECT_EQ(command(K::kMenuLink), (std::set<int>{ct_textbox, ct_image}));
    EXPECT_EQ(command(K::kBarLink), (std::set<int>{ct_textbox, ct_table, ct_image}));
    EXPECT_EQ(command(K::kFormatsText), (std::set<int>{ct_textbox, ct_table}));
    EXPECT_EQ(command(K::kListsWhileEditing), (std::set<int>{ct_html_editor}));
    EXPECT_EQ(command(K::kHtmlText), (std::set<int>{ct_html_editor}));
    EXPECT_EQ(command(K::kPicture), (std::set<int>{ct_image}));
    EXPECT_EQ(command(K::kFillColour), (std::set<int>{ct_ellipse, ct_rectangle}));
    EXPECT_EQ(command(K::kLineColour), (std::set<int>{ct_ellipse, ct_line, ct_rectangle}));
    EXPECT_EQ(command(K::kEditVideo), (std::set<int>{ct_video, ct_flash_question, ct_flash_video, ct_youtube}));

    EXPECT_EQ(CComponentKind::Of(ct_line).tracker, K::Tracker::line);
    EXPECT_EQ(CComponentKind::Of(ct_youtube).tracker, K::Tracker::moveOnly);
    EXPECT_EQ(CComponentKind::Of(ct_large_topic).tracker, K::Tracker::none);
}

// Guards the lookup of a code no kind has (a damaged file's): an empty row, never one past the table.
TEST(ComponentKind, CodesOutsideTheTableGetAnEmptyRow)
{
    for (int type : {-1, kComponentTypeCount, 1000}) {
        const CComponentKind &kind = CComponentKind::Of(type);
        EXPECT_EQ(kind.create, nullptr);
        EXPECT_EQ(kind.traits, 0u);
        EXPECT_EQ(kind.commands, 0u);
        EXPECT_STREQ(kind.className, "");
    }
}
