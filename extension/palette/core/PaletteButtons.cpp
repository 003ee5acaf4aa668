/*
 * Keeps every palette button's facts in one static table whose rows follow the enum's order, so
 * that paletteButton finds a row by the enum's numeric value. The window reads it to create, place
 * and label the buttons and to decide which ones take clicks and drops.
 */
#include "extension/palette/core/PaletteButtons.h"

namespace zuno
{

// Six captions have two blanks before "[" (backup, both drag-stock states, Ango, CopyAndRename,
// FFVolume); the others have one.
const std::array<PaletteButtonInfo, 13> &paletteButtons()
{
    using B = PaletteButton;
    // Built once, on the first call. Fields run id, name, pressed image, Left, caption,
    // resetsIdle, isClick, acceptsDrop; both drag-stock rows share Left 1140 because the two
    // images stack in one place.
    static const std::array<PaletteButtonInfo, 13> table{{
        {B::ranch, "ranch", "RancherP", 210, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ ズノランチャー ]"), true, true, false},
        {B::backup, "backup", "backupP", 690, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ BackUp ]"), true, true, false},
        {B::dragstok, "dragstok", nullptr, 1140, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ ﾄﾞﾗｯｸﾞ待機無し ]"), true, false,
         true},
        {B::DragStockP, "DragStockP", nullptr, 1140, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ ﾄﾞﾗｯｸﾞ待機中 ]"), false,
         false, true},
        {B::Ango, "Ango", nullptr, 1650, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ 暗号化 ]"), true, false, true},
        {B::sepalate, "sepalate", nullptr, 2130, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ ファイル分割 ]"), true, false,
         true},
        {B::Sysinfo, "Sysinfo", "SysinfoP", 2610, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ システム情報 ]"), false, true,
         false},
        {B::CopyAndRename, "CopyAndRename", nullptr, 3090, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ 名前を変えてコピー ]"),
         true, false, true},
        {B::FFVolume, "FFVolume", nullptr, 3570, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能  [ ﾌｫﾙﾀﾞ,ﾌｧｲﾙ総容量計算 ]"), true,
         false, true},
        {B::Warp, "Warp", "WarpP", 4050, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ ワープ ]"), true, true, true},
        {B::ShortCut, "ShortCut", nullptr, 4530, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ システムショートカット作成 ]"),
         true, false, true},
        {B::MyOption, "MyOption", "OptionP", 5010, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ オプション設定 ]"), true, true,
         false},
        {B::Myhelp, "Myhelp", "myHelpP", 5490, QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能 [ HELP ]"), true, true, false},
    }};
    return table;
}

const PaletteButtonInfo &paletteButton(PaletteButton id)
{
    // at() throws on a value past the table; for example Warp, the tenth enum value, is index 9
    // and gives Left 4050.
    return paletteButtons().at(static_cast<size_t>(id));
}

} // namespace zuno
