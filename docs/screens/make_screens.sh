#!/bin/bash
# Takes the screenshots of every screen at the three phone shapes the layouts
# must fit: tall (640x1136), wide 3:4 (768x1024) and 4s-class 2:3 (640x960).
#   docs/screens/make_screens.sh BUILD/desktop/brevlin
# Touch points are design points, computed from each screen's layout rules.
set -euo pipefail
brevlin=$(realpath "${1:?usage: make_screens.sh PATH/TO/brevlin}")
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # frame, script text, extra options...
    local frame=$1 script=$2
    shift 2
    rm -rf "$work/data"
    printf '%s\n' "$script" > "$work/script.txt"
    if ! (cd "$out" && "$brevlin" --headless --frame "$frame" --seed 1 --data-dir "$work/data" \
        --script "$work/script.txt" "$@" > /dev/null); then
        echo "make_screens: brevlin failed at $frame with $* on:" >&2
        cat "$work/script.txt" >&2
        failed=1
    fi
}
failed=0
# MORE APPS is shown as a player without a page of more apps sees it.
unset BREVLIN_APP_PAGE

for frame in 640x1136 768x1024 640x960; do
    # help, start, area 1, loading play, pause, back to game, result row y, title y
    case $frame in
        640x1136) help=102; start=173; area=408; play=170; pause=545; row=345; title=286 ;;
        768x1024) help=70; start=136; area=321; play=128; pause=404; row=263; title=210 ;;
        640x960) help=80; start=151; area=351; play=144; pause=457; row=325; title=278 ;;
    esac
    # The title and its help overlay.
    run "$frame" "0.5 shot title_$frame.png
1.0 tap 160 $help
1.5 shot help_$frame.png
1.6 quit"
    # Stage select, then the loading overlay waiting and ready.
    run "$frame" "1.0 tap 160 $start
2.2 shot select_$frame.png
2.5 tap 160 $area
3.0 shot loading_$frame.png
9.0 shot loading_ready_$frame.png
9.1 quit"
    # A run (the ship unharmed, so it is still flying for the shots): the start
    # screen, play with the finger held down so she fires, the pause menu.
    run "$frame" "1.0 shot game_start_$frame.png
1.5 tap 160 100
3.7 down 160 100
4.5 move 190 110
6.0 shot game_$frame.png
6.1 up 190 110
6.5 tap 285 $pause
7.0 shot pause_$frame.png
7.5 quit" --stage 1 --invincible
    # The desktop's panels and notes, reached by the keys: RANKING (up from START), SHARE
    # beside it, the volume's note, and the pause's MORE APPS with no page set.
    run "$frame" "1.0 key down Up
1.1 key up Up
1.2 key down Up
1.3 key up Up
1.4 key down Return
1.5 key up Return
2.0 shot ranking_$frame.png
2.2 key down Escape
2.3 key up Escape
2.5 key down Right
2.6 key up Right
2.7 key down Return
2.8 key up Return
3.2 shot share_$frame.png
5.0 key down -
5.1 key up -
5.5 shot volume_$frame.png
5.6 quit"
    run "$frame" "1.5 tap 160 100
3.0 key down p
3.1 key up p
3.3 key down Down
3.4 key up Down
3.5 key down Down
3.6 key up Down
3.7 key down Return
3.8 key up Return
4.2 shot more_apps_$frame.png
4.3 quit" --stage 1 --invincible
    # A lost run ends on the result with retry; a cleared one offers the next stage.
    run "$frame" "1.0 tap 160 100
30 shot result_$frame.png
30.5 quit" --stage 1
    run "$frame" "300 shot result_clear_$frame.png
300.5 quit" --stage 1 --autoplay --invincible
done

# The gallery: every screen in a row, one column per frame.
names=(title "Title" help "Help overlay" select "Stage select" loading "Loading overlay, waiting"
       loading_ready "Loading overlay, ready" game_start "Game, start screen" game "Game, in play"
       pause "Pause menu" result "Result, retry" result_clear "Result, next stage"
       ranking "RANKING panel" share "SHARE note" volume "Volume note" more_apps "MORE APPS panel")
{
    echo "# Screens"
    echo
    echo "Every screen at the three phone shapes the layouts must fit: tall (640 × 1136),"
    echo "wide 3:4 (768 × 1024) and 4s-class 2:3 (640 × 960). \`make_screens.sh\` takes them"
    echo "again from a build: \`docs/screens/make_screens.sh build/dev/desktop/brevlin\`."
    echo
    echo "| Screen | 640 × 1136 | 768 × 1024 | 640 × 960 |"
    echo "|---|---|---|---|"
    for ((i = 0; i < ${#names[@]}; i += 2)); do
        row="| ${names[i + 1]} |"
        for frame in 640x1136 768x1024 640x960; do
            file=${names[i]}_$frame.png
            if [[ -f $out/$file ]]; then
                row="$row <img src=\"$file\" width=\"160\"> |"
            else
                row="$row missing |"
            fi
        done
        echo "$row"
    done
} > "$out/README.md"
exit $failed
