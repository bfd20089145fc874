#!/bin/bash
# Takes the tooltip, undo, second-launch, tool-window-place and sample shots of README.md from
# one build of the program.
#
#   docs/screenshots/take-shots.sh TREE DISPLAY SUFFIX OUTDIR [SHOT...]
#
# TREE     a worktree built as in the README (TREE/build/bin/quvena, TREE/build/examples)
# DISPLAY  the number of an X server of 1600x1000 with openbox running on it, e.g.
#            Xvfb :71 -screen 0 1600x1000x24 -noreset &  DISPLAY=:71 openbox &
# SUFFIX   "before" or "after": the names end in -SUFFIX.png
# OUTDIR   where the cropped shots go; the whole screens go to OUTDIR/raw
# SHOT     tooltip undo-sheet-selection undo-report second-launch second-launch-minimised
#          tool-window-place sample findings-behind print-after-preview escape-about
#          escape-start-up keyboard-menu hidpi preview-office-killed (all when none is named)
#
# Needs xdotool, xwininfo and imagemagick. Each shot runs in a home, runtime folder, office pipe
# and LibreOffice profile of its own, and ends the program and the office it started.
# The places clicked (the Undo button's arrow, the sheet tab 参数) are those of LibreOffice 7.4's
# English interface on a 1600x1000 screen.
set -u
TREE=$(realpath "$1"); NUM=${2#:}; SUFFIX=$3; OUTDIR=$(realpath -m "$4"); shift 4
SHOTS=${*:-tooltip undo-sheet-selection undo-report second-launch second-launch-minimised tool-window-place sample
    findings-behind print-after-preview escape-about escape-start-up keyboard-menu hidpi preview-office-killed}
export DISPLAY=:$NUM
BIN=$TREE/build/bin/quvena
RAW=$OUTDIR/raw; mkdir -p "$RAW"
WORK=$(mktemp -d /tmp/quvena-shots.XXXXXX)

# --- one run: its own home, office pipe and profile --------------------------------------------
new_run() { # name
    RUN=$WORK/$1; mkdir -p "$RUN/home/.config/libreoffice/4/user" "$RUN/runtime"; chmod 700 "$RUN/runtime"
    # a profile that has seen this office version: no first-start set-up, no tip of the day
    cat > "$RUN/home/.config/libreoffice/4/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:type="xs:string"><value>7.4</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:type="xs:boolean"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:type="xs:boolean"><value>false</value></prop></item>
</oor:items>
XCU
    export HOME=$RUN/home XDG_RUNTIME_DIR=$RUN/runtime XDG_CONFIG_HOME=$RUN/home/.config
    export QUVENA_OFFICE_PIPE=shots_$1_${NUM}_$$
    unset XDG_STATE_HOME XDG_DATA_HOME QUVENA_SETTINGS
}
launch() { # a program of the run, in a process group of its own
    setsid "$@" >> "$RUN/log" 2>&1 &
    echo $! >> "$RUN/pids"
}
end_run() { # the programs of the run, then the office on its pipe
    [ -n "${RUN:-}" ] || return
    local p
    for p in $(cat "$RUN/pids" 2>/dev/null); do kill -- -"$p" 2>/dev/null; done
    for p in $(pgrep -f "pipe,name=$QUVENA_OFFICE_PIPE;"); do kill "$p" 2>/dev/null; done
    sleep 1
    for p in $(pgrep -f "pipe,name=$QUVENA_OFFICE_PIPE;"); do kill -9 "$p" 2>/dev/null; done
    # a sample the killed office had open as itself keeps its lock file: the run's own go
    [ -f "$RUN/pids" ] && find "$TREE/build/examples" -maxdepth 1 -name '.~lock.*#' -newer "$RUN/pids" -delete
    RUN=
}
trap 'end_run; rm -rf "$WORK"' EXIT

# --- windows -----------------------------------------------------------------------------------
wait_win() { # title regex [seconds] -> window id
    local i w
    for i in $(seq $((${2:-60} * 5))); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.2
    done
    echo "no window \"$1\"" >&2; return 1
}
pos_of() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x" "y}'; }
shot() { # step: the whole screen into raw/
    sleep 0.8; import -window root "$RAW/$CURRENT-$1-$SUFFIX.png"
}
keep() { # step geometry name [scale%]: crop a raw shot into the shot of the README
    if [ -n "${4:-}" ]; then # scaled down: 64 colours keep it small
        convert "$RAW/$CURRENT-$1-$SUFFIX.png" -crop "$2" +repage -resize "$4" -colors 64 "PNG8:$OUTDIR/$3-$SUFFIX.png"
    else
        convert "$RAW/$CURRENT-$1-$SUFFIX.png" -crop "$2" +repage "$OUTDIR/$3-$SUFFIX.png"
    fi
}
start_program() { # the start-up dialog confirmed with 确定(Y) (type 设立) -> TOOL
    launch "$BIN"
    local w; w=$(wait_win "选择验资类型") || return 1
    sleep 1.5
    xdotool windowactivate --sync "$w"; xdotool key --window "$w" alt+y
    TOOL=$(wait_win "Ver 2.0") || return 1
    sleep 3
}
toolbar_xy() { # button 0..7 of the tool window -> BX BY (at the scale factor QT_SCALE_FACTOR)
    local tx ty s=${QT_SCALE_FACTOR:-1}; read -r tx ty < <(pos_of "$TOOL")
    BX=$((tx + (16 + 25 * $1) * s)); BY=$((ty + 11 * s))
}
click_toolbar() { toolbar_xy "$1"; xdotool mousemove "$BX" "$BY" click 1; }
drag_tool_window() { # x y: by its title bar to that place, as a user does
    local tx ty nx ny i attempt dx dy
    for attempt in 1 2 3; do
        read -r tx ty < <(pos_of "$TOOL")
        dx=$(($1 - tx)); dy=$(($2 - ty))
        xdotool mousemove $((tx + 100)) $((ty - 10)); sleep 0.5; xdotool mousedown 1; sleep 0.5
        for i in $(seq 1 20); do xdotool mousemove $((tx + 100 + dx * i / 20)) $((ty - 10 + dy * i / 20)); sleep 0.05; done
        sleep 0.3; xdotool mouseup 1; sleep 1
        read -r nx ny < <(pos_of "$TOOL")
        [ "$nx" != "$tx" ] && return 0
    done
    echo "the tool window did not move" >&2; return 1
}
around_tool_window() { # the geometry of a crop from the tool window's place: left up width height
    local tx ty; read -r tx ty < <(pos_of "$TOOL")
    local x=$((tx - $1)) y=$((ty - $2)); [ $x -lt 0 ] && x=0; [ $y -lt 0 ] && y=0
    [ $((x + $3)) -gt 1600 ] && x=$((1600 - $3)); [ $((y + $4)) -gt 1000 ] && y=$((1000 - $4))
    echo "${3}x${4}+${x}+${y}"
}
office_active() { xdotool mousemove 1200 700 click 1; sleep 1; } # a click into the workbook
open_sample() { # file of build/examples: 打开, its path typed into LibreOffice's open dialog
    click_toolbar 1; sleep 2
    local o i; o=$(wait_win "^Open$" 10) || return 1
    xdotool windowactivate --sync "$o"
    xdotool type --delay 40 "$TREE/build/examples/$1"; sleep 1
    for i in 1 2 3; do
        xdotool search --onlyvisible --name "^Open$" > /dev/null 2>&1 || break
        xdotool key Return; sleep 3
    done
    sleep 3
}
type_into_e3() { # the user's own edit: a company name into 参数!E3
    xdotool windowactivate --sync "$1"
    xdotool key ctrl+Home; xdotool mousemove 1000 226 click 1; sleep 0.5
    xdotool type --delay 60 "Acme Ltd"; xdotool key Return; sleep 1
}
workbook_window() { # the visible office window titled "… - LibreOffice Calc" or untitled (no name)
    local w
    for w in $(xdotool search --onlyvisible --classname '^libreoffice$' 2>/dev/null); do
        case $(xdotool getwindowname "$w") in *"LibreOffice Calc"|"") echo "$w"; return 0;; esac
    done
    return 1
}
undo_list() { xdotool mousemove 361 53 click 1; sleep 1.5; } # the Undo button's arrow

# --- the shots ---------------------------------------------------------------------------------
shot_tooltip() {
    start_program; office_active
    toolbar_xy 1; xdotool mousemove "$BX" "$BY"; sleep 0.3; xdotool mousemove $((BX + 1)) $((BY + 1)); sleep 3
    shot hover
    keep hover "$(around_tool_window 200 70 700 190)" 08-tooltip
}
shot_undo_sheet_selection() {
    start_program
    type_into_e3 "$(workbook_window)"
    click_toolbar 3; sleep 3
    local d; d=$(wait_win "选择表" 5) || return 1
    xdotool windowactivate --sync "$d"; xdotool key --window "$d" alt+y; sleep 4
    undo_list; shot undo-list
    keep undo-list 750x270+250+0 10-undo-sheet-selection
}
shot_undo_report() {
    start_program
    open_sample 设立示例50名股东.xls
    local c; c=$(wait_win "设立示例50名股东|Untitled 2") || return 1
    type_into_e3 "$c"
    click_toolbar 5; sleep 1.5                  # 主菜单
    xdotool key Down Down Right; sleep 1        # 刷新 →
    xdotool key Return; sleep 25                # 设立报告
    xdotool windowactivate --sync "$c"; sleep 2
    undo_list; shot undo-list
    xdotool key End; sleep 1; xdotool mousemove 400 238; sleep 0.3; xdotool mousemove 402 238; sleep 1
    shot undo-list-last
    xdotool key Escape; sleep 1                   # every step undone: Ctrl+Z as often as the list can hold
    xdotool key --delay 150 $(printf 'ctrl+z %.0s' $(seq 100)); sleep 5
    xdotool mousemove 150 964 click 1; sleep 2    # back to 参数
    shot undone
    if [ "$SUFFIX" = before ]; then keep undo-list-last 750x270+250+0 10-undo-report
    else keep undo-list 750x270+250+0 10-undo-report; fi
    keep undone 900x270+250+0 10-undo-report-all-undone
}
shot_second_launch() {
    start_program; office_active
    launch "$BIN"; sleep 6
    shot second
    keep second 1600x1000+0+0 11-second-launch 50%
}
shot_second_launch_minimised() {
    start_program; office_active
    xdotool windowminimize "$TOOL"; sleep 2
    launch "$BIN"; sleep 6
    shot second
    keep second 1600x1000+0+0 11-second-launch-minimised 50%
}
shot_tool_window_place() {
    start_program
    drag_tool_window 927 539 || return 1
    shot moved
    xdotool windowactivate --sync "$TOOL"; xdotool key alt+F4; sleep 2
    local q; q=$(wait_win "^退出$" 5) || return 1
    xdotool windowactivate --sync "$q"; xdotool key --window "$q" alt+y; sleep 3
    start_program
    shot again
    [ "$SUFFIX" = after ] && convert "$RAW/$CURRENT-moved-$SUFFIX.png" -crop 1200x680+0+0 +repage -resize 50% -colors 64 "PNG8:$OUTDIR/12-tool-window-moved.png"
    keep again 1200x680+0+0 12-tool-window-place 50%
}
shot_sample() {
    start_program
    open_sample 设立示例.xls
    xdotool key alt+w; sleep 1
    shot window-menu
    xdotool key Escape; sleep 0.5; xdotool key ctrl+s; sleep 3
    shot save
    keep window-menu 820x130+230+0 14-sample-window-menu
    keep save 720x460+440+280 14-sample-save
}

menu_path() { # keys after the main menu opened from its toolbar button (no mnemonics: both builds)
    click_toolbar 5; sleep 1.5; xdotool key --delay 200 "$@"; sleep 2
}
shot_findings_behind() { # 检查数据, then a click into the workbook below the list's window
    start_program
    menu_path Down Right Up Return              # 项目 → 检查数据 (the last of its entries)
    wait_win "^检查数据$" 10 > /dev/null || return 1
    sleep 1; xdotool mousemove 300 880 click 1; sleep 2
    shot clicked
    keep clicked 1600x1000+0+0 17-findings-behind 50%
}
shot_print_after_preview() { # 打印 → > → 预览, the preview closed with its own button
    start_program
    menu_path Up Up Up Up Return                # 打印 (from the foot: 退出, 关于, 帮助, 打印)
    local d dx dy; d=$(wait_win "^打印$" 10) || return 1
    xdotool windowactivate --sync "$d"; read -r dx dy < <(pos_of "$d")
    xdotool mousemove $((dx + 295)) $((dy + 123)) click 1; sleep 0.5   # >
    xdotool mousemove $((dx + 367)) $((dy + 315)) click 1; sleep 6     # 预览
    shot preview
    xdotool mousemove 450 78 click 1; sleep 4   # the preview's Close Preview
    shot back
    keep back 1600x1000+0+0 18-print-after-preview 50%
}
shot_preview_office_killed() { # 打印 → > → 预览, the office killed while the preview shows
    start_program
    menu_path Up Up Up Up Return                # 打印
    local d dx dy p; d=$(wait_win "^打印$" 10) || return 1
    xdotool windowactivate --sync "$d"; read -r dx dy < <(pos_of "$d")
    xdotool mousemove $((dx + 295)) $((dy + 123)) click 1; sleep 0.5   # >
    xdotool mousemove $((dx + 367)) $((dy + 315)) click 1; sleep 6     # 预览
    for p in $(pgrep -f "pipe,name=$QUVENA_OFFICE_PIPE;"); do kill -9 "$p"; done
    sleep 4
    shot killed
    keep killed 1600x1000+0+0 23-preview-office-killed 50%
}
shot_escape_about() { # 关于, then Escape
    start_program
    menu_path Up Up Return                      # 关于......
    local a; a=$(wait_win "^关于" 10) || return 1
    xdotool windowactivate --sync "$a"; sleep 1
    xdotool key --window "$a" Escape; sleep 2
    shot escape
    keep escape 800x500+400+250 19-escape-about
}
shot_escape_start_up() { # the start-up dialog, the context menu of the type's text, then Escape
    launch "$BIN"
    local w wx wy; w=$(wait_win "选择验资类型") || return 1
    sleep 8; read -r wx wy < <(pos_of "$w")
    xdotool mousemove $((wx + 200)) $((wy + 56)); sleep 0.3; xdotool mousedown 3; sleep 0.2; xdotool mouseup 3; sleep 1.5
    shot context
    keep context "560x320+$((wx - 20))+$((wy - 20))" 20-context-menu
    xdotool key Escape; sleep 0.5
    xdotool windowactivate --sync "$w"; xdotool key --window "$w" Escape; sleep 4
    shot escape
    keep escape 1600x1000+0+0 19-escape-start-up 50%
}
shot_keyboard_menu() { # the tool window active, F10
    start_program
    xdotool windowactivate --sync "$TOOL"; sleep 0.5
    xdotool key --window "$TOOL" F10; sleep 1.5
    shot keys
    keep keys "$(around_tool_window 420 330 720 440)" 21-keyboard-menu
}
shot_hidpi() { # the tool window and 关于 at a scale factor of 2
    export QT_SCALE_FACTOR=2
    start_program
    menu_path Up Up Return
    wait_win "^关于" 10 > /dev/null; sleep 1.5
    shot scaled
    unset QT_SCALE_FACTOR
    local a ax ay; a=$(wait_win "^关于" 5); read -r ax ay < <(pos_of "$a")
    keep scaled "760x440+$((ax - 20))+$((ay - 40))" 22-hidpi-about
    keep scaled "$(around_tool_window 20 40 600 110)" 22-hidpi-toolbar
}

for CURRENT in $SHOTS; do
    echo "$CURRENT ($SUFFIX)"
    new_run "$CURRENT"
    "shot_${CURRENT//-/_}" || echo "$CURRENT: not taken" >&2
    end_run
done
