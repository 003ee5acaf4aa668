#pragma once

// The restore program run as a child process in its terminal mode: a split set is laid out in a
// temporary "floppy" folder with the program copied in as MEMO復元, the answers are fed on stdin and
// everything it shows is read back from stdout. The texts below are what the program prints for
// each box.
#include "ChildProcess.h"
#include "SplitSetFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace mendo_test
{

inline const std::string Base = "MEMO";
inline const std::string SourceName = "MEMO.TXT";
inline const std::string ProgramName = "MEMO復元";
inline const std::string SuccessBox = "復元情報\nＯＫ　無事ファイルが復元できました\n[OK]\n";
inline const std::string FailureBox = "復元エラー\nＮｏ～！！　ファイルの復元に失敗しました．\n[OK]\n";
inline const std::string WrongDiskAtInsert =
    "ディスク挿入エラー\nこのディスクは違います．\n正しいディスクを入れて下さい\n[OK/Cancel]\n";
inline const std::string CreateErrorBox = "ファイルオープンエラー\n復元用ファイルが開けません．\n[OK]\n";
inline const std::string InitErrorBox = "初期化情報エラー\n初期化情報ファイル開けません\n[OK]\n";
inline const std::string NoSpaceBox =
    "＊＊＊ドライブ容量エラー＊＊＊\n指定されたドライブにはファイルを復元するのに\n十分は空き容量がありません\n[OK]\n";

inline std::string installedProgram()
{
    const char *dir = std::getenv("ZUNO_PROGRAM_DIR");
    return std::string(dir ? dir : ".") + "/MENDO.OBJ";
}

inline std::string saveDialog(const std::string &preset = SourceName)
{
    return "復活フォルダを指定！！\n" + preset + "\n";
}

inline std::string firstPieceBox()
{
    return "MEMO.1\nMEMO.1\n[OK]\n";
}

inline std::string insertDisk(int n)
{
    return "ディスク挿入\nMEMO." + std::to_string(n) + "\n[OK/Cancel]\n";
}

inline const std::string InterruptedBox = "＊＊＊復元処理エラー＊＊＊\n復元作業が中断されました\n[OK]\n";
inline const std::string WriteErrorBox = "書き込みエラー\n書き込みエラーが発生しました．\n[OK]\n";

class MendoProgramTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        floppy = set.makeFolder("floppy");
        target = set.makeFolder("target");
    }

    // A set of `content` cut into pieces of pieceSize on the floppy, with the program and its
    // information file beside them; the information file states statedSize (the content's size by default).
    void makeSet(const std::string &content, std::size_t pieceSize, const std::string &program = installedProgram(),
                 long long statedSize = -1)
    {
        pieceSizes = SplitSetFolder::writePieces(floppy, Base, content, pieceSize);
        SplitSetFolder::writeInfo(floppy + "/" + ProgramName + ".ini", SourceName,
                                  static_cast<long long>(pieceSizes.size()),
                                  statedSize < 0 ? content.size() : static_cast<unsigned long long>(statedSize), Base);
        programCopy = SplitSetFolder::installProgram(program, floppy, ProgramName);
    }

    ChildResult run(const std::string &input, const std::vector<std::string> &environment = {})
    {
        return runChild(programCopy, target, input, environment);
    }

    SplitSetFolder set;
    std::string floppy;
    std::string target;
    std::string programCopy;
    std::vector<std::size_t> pieceSizes;
};

// The cases below need the test build of the program, whose free space and memory are set from
// the environment.
class MendoSeamTest : public MendoProgramTest
{
  protected:
    void makeSeamSet(const std::string &content, std::size_t pieceSize)
    {
        makeSet(content, pieceSize, MENDO_TEST_HOOKS);
    }
};

} // namespace mendo_test
