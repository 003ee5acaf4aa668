/*
 * Drives TerminalBoxes through string streams, checking how typed lines map to OK or Cancel, what
 * each box prints, and how an unknown line or end of input is answered.
 */
#include "TerminalBoxes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// Only whole words match once surrounding blanks are trimmed: okay and yes please give 0, the
// unknown answer, while an empty line means OK.
TEST(TerminalBoxes, AnswerWordsOfTheProtocol)
{
    const struct {
        const char *line;
        int answer;
    } cases[] = {
        {"", BoxOk},           {"1", BoxOk},     {"ok", BoxOk},     {"OK", BoxOk},    {"y", BoxOk},
        {"Y", BoxOk},          {"  ok ", BoxOk}, {"2", BoxCancel},  {"c", BoxCancel}, {"cancel", BoxCancel},
        {"Cancel", BoxCancel}, {"n", BoxCancel}, {"yes please", 0}, {"3", 0},         {"okay", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TerminalBoxes::answerOf(c.line), c.answer) << '"' << c.line << '"';
}

// After an unknown answer only the prompt is printed again, not the title and text; CR LF line
// ends are accepted.
TEST(TerminalBoxes, OkCancelBoxPrintsTitleTextPromptAndAsksAgainOnAnUnknownAnswer)
{
    std::istringstream in("maybe\r\nc\r\n");
    std::ostringstream out;
    TerminalBoxes boxes(in, out);
    EXPECT_EQ(boxes.messageBox("一行目\n二行目", "題名", BoxButtons::OkCancel, BoxIcon::None), BoxCancel);
    EXPECT_EQ(out.str(), "題名\n一行目\n二行目\n[OK/Cancel]\n[OK/Cancel]\n");
}

TEST(TerminalBoxes, EndOfInputCancelsAnOkCancelBoxButConfirmsAnOkBox)
{
    std::istringstream in("");
    std::ostringstream out;
    TerminalBoxes boxes(in, out);
    EXPECT_EQ(boxes.messageBox("t", "T", BoxButtons::OkCancel, BoxIcon::None), BoxCancel);
    EXPECT_EQ(boxes.messageBox("t", "T", BoxButtons::Ok, BoxIcon::Error), BoxOk);
    EXPECT_EQ(out.str(), "T\nt\n[OK/Cancel]\nT\nt\n[OK]\n");
}

// The dialog prints its title and the offered name but not the folder; an empty line and end of
// input both give nullopt.
TEST(TerminalBoxes, SaveDialogReadsOnePathAndTreatsEmptyOrEndAsCancel)
{
    std::istringstream in("/tmp/a b/MEMO.TXT\r\n\n");
    std::ostringstream out;
    TerminalBoxes boxes(in, out);
    EXPECT_EQ(boxes.saveDialog("題", "/home/u", "MEMO.TXT"), std::optional<std::string>("/tmp/a b/MEMO.TXT"));
    EXPECT_EQ(boxes.saveDialog("題", "/home/u", "MEMO.TXT"), std::nullopt);
    EXPECT_EQ(boxes.saveDialog("題", "/home/u", "MEMO.TXT"), std::nullopt);
    EXPECT_EQ(out.str(), "題\nMEMO.TXT\n題\nMEMO.TXT\n題\nMEMO.TXT\n");
}

} // namespace
