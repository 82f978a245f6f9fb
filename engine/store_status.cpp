/*
 * Turns the store's troubles and notices into short codes and player's words, and codes back into
 * values. Both kinds work alike: a constant table per enum, a rowOf that finds the row of a value,
 * and thin functions that pick one column of it. A new enum value needs a row here, or it is
 * answered as None. Nothing is changed by a call, so the order of calls does not matter.
 */
#include "engine/store_status.hpp"

namespace er {

namespace {

struct TroubleRow {
  StoreTrouble trouble;
  const char* code;
  const char* words;
};

// The None row must stay first, since rowOf falls back to kTroubles[0]. The words are a clause
// without capital or full stop, because troubleText sets them in the middle of a sentence.
constexpr TroubleRow kTroubles[] = {
    {StoreTrouble::None, "none", ""},
    {StoreTrouble::DiskFull, "disk-full", "there is no room left on the device"},
    {StoreTrouble::ReadOnlyFile, "read-only-file", "the save file is read-only"},
    {StoreTrouble::ReadOnlyFolder, "read-only-folder", "the save's folder cannot be written to"},
    {StoreTrouble::NoAccess, "no-access", "the game is not allowed to open the save file"},
    {StoreTrouble::Locked, "locked", "another program is using the save file"},
    {StoreTrouble::OtherWindow, "other-window",
     "the game is open in another window, and that window saves this game"},
    {StoreTrouble::FolderGone, "folder-gone", "the save's folder is gone and cannot be made again"},
    {StoreTrouble::DiskError, "disk-error", "the device reported an error"},
    {StoreTrouble::StorageRefused, "storage-refused",
     "this browser keeps nothing for the game (private browsing, or storage turned off)"},
};

const TroubleRow& rowOf(StoreTrouble t) {
  for (const TroubleRow& row : kTroubles)
    if (row.trouble == t) return row;
  return kTroubles[0];
}

struct NoticeRow {
  StoreNotice notice;
  const char* code;
  const char* words;
};

// Unlike the trouble words these are whole sentences, as noticeText returns them unchanged. None
// comes first here too, for the same fallback.
constexpr NoticeRow kNotices[] = {
    {StoreNotice::None, "none", ""},
    {StoreNotice::WentBack, "went-back",
     "Your saved game was damaged. The game went back to the progress saved just before it."},
    {StoreNotice::StartedAfresh, "started-afresh",
     "Your saved game was damaged and could not be used. The game starts afresh."},
    {StoreNotice::NotASave, "not-a-save",
     "The file in the place of your saved game was not one. It was kept under another name, "
     "and the game starts afresh."},
    {StoreNotice::ShowingPrevious, "showing-previous",
     "Your saved game cannot be read right now. The game shows the progress saved just "
     "before it."},
};

const NoticeRow& rowOf(StoreNotice n) {
  for (const NoticeRow& row : kNotices)
    if (row.notice == n) return row;
  return kNotices[0];
}

}  // namespace

// The code must match exactly, case included. An unknown code gives the same None as "none" does,
// so a caller cannot tell the two apart.
StoreTrouble troubleOfCode(std::string_view code) {
  for (const TroubleRow& row : kTroubles)
    if (code == row.code) return row.trouble;
  return StoreTrouble::None;
}

StoreNotice noticeOfCode(std::string_view code) {
  for (const NoticeRow& row : kNotices)
    if (code == row.code) return row.notice;
  return StoreNotice::None;
}

const char* noticeCode(StoreNotice n) {
  return rowOf(n).code;
}

std::string StoreStatus::noticeText() const {
  return rowOf(notice).words;
}

const char* troubleCode(StoreTrouble t) {
  return rowOf(t).code;
}

const char* troubleWords(StoreTrouble t) {
  return rowOf(t).words;
}

std::string StoreStatus::troubleText() const {
  // Without this return the empty words of None would leave a sentence with no reason after its
  // colon.
  if (saving()) return {};
  return std::string("Progress cannot be saved right now: ") + troubleWords(trouble) +
         ". The game keeps it and saves it as soon as it can.";
}

}  // namespace er
