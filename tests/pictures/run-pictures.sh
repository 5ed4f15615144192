#!/usr/bin/env bash
# The pictures of the main screens: the first-run and newcomer runs under an X server of
# 1280x1024 (Xvfb, on a display number it picks itself) with a window manager
# (openbox), each screen kept whole in the pictures folder.
#   run-pictures.sh <test program> <pictures folder> <program folder> [<part> <parts>]
# With <part> and <parts> (0-based, as GoogleTest's sharding counts) the run
# takes only every <parts>-th of the tests, so that several runs, each with an
# X server and a program folder of its own, share the work side by side; they
# write into one pictures folder, which is then emptied beforehand by the
# caller (CTest's PicturesFolder), not by each run.
set -euo pipefail
tests=$1 pictures=$2 home=$3 part=${4:-} parts=${5:-}
command -v Xvfb >/dev/null && command -v openbox >/dev/null || {
  echo "pictures: Xvfb and openbox are needed (scripts/setup installs them)" >&2; exit 1; }
if [ -n "$part" ]; then
  export GTEST_SHARD_INDEX="$part" GTEST_TOTAL_SHARDS="$parts"
  mkdir -p "$pictures" "$home"
else
  rm -rf "$pictures" && mkdir -p "$pictures" "$home"
fi
work=$(mktemp -d)
xvfb=; wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Xvfb writes the display number it took to the descriptor given.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "pictures: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
sleep 0.5
# The chooser's first-run walk is left to the offscreen run: under a heavily
# loaded machine the window manager's late activation still brings the chooser
# up a second time in about one run of six.
QT_QPA_PLATFORM=xcb XAVORA_PICTURES="$pictures" XAVORA_HOME="$home" \
  XAVORA_TEST_OUTPUT="$pictures/windows" \
  "$tests" --gtest_filter="${PICTURES_FILTER:-FirstRun.*:DesignerPictures.*:DesignerScreen.MainRoadByMouseAndKeys:DesignerDragAndGroupPictures.*:SummaryScreens.*:ReconciliationScreen.*:RecordingLoadScreen.*:DataEntryRefusals.*:ReportScreenRefusals.*:ReminderRefusals.*:RefusalAtADisplay.*:ServerPut.TabFromTheLastDataSetBoxReachesAControl:DesignerScreen.ATabsKeyPastARefusedCriterionLeavesTheFocusInTheBox:SavedBySpreadsheets/*:CodesGridRefusals.*:DataEntryEditor.*:FeedResults.AQuantityTypedIsCommittedFromItsCellAndANegativeOneRefused:frmGetParamsTest.ThePasswordBoxsTitleIsWholeInItsTitleBar:WheelAndArrowsAtADisplay.*:CommandButtonPressAtADisplay.*:DiaryAtADisplay.*:FirstRunDiary.*:FormWindowsAtADisplay.*:-FirstRun.ANewcomerFindsTheFertilityReportsInTheChooser}"
# A whole run must have kept pictures; a part may hold none of the tests that keep one.
[ -n "$part" ] || ls "$pictures"/*.png >/dev/null
