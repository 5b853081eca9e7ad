# shellcheck shell=bash
# Sourced by the desktop checks after session.sh: `check_fixed_size CASE`, what a user does to
# make the editor's main window larger, done through the desktop's own hand, with the window's
# size read from the compositor after each try, and again and again while the desktop answers,
# so that a window that grows for a moment fails too. The desktop gives:
#   desktop_window             the main window's frame as the compositor has it, in the hand's
#                              pixels, and its state: X Y WIDTH HEIGHT MAXIMIZED FULLSCREEN
#                              (MAXIMIZED and FULLSCREEN true or false)
#   desktop_title_y            how far below the frame's top the title bar is grabbed
#   desktop_hand STEP...       move:X,Y press release key:KEYSYM[+KEYSYM] (or fixed_size_hand,
#                              where the hand's pixels differ from those of desktop_hand)
#   fixed_size_begin           (if need be) what the desktop does before the window is read
#   fixed_size_seen            (where the desktop can) every frame and maximized state the
#                              compositor gave the window since it was last asked (or since
#                              fixed_size_begin): X Y WIDTH HEIGHT MAXIMIZED a line, which
#                              catches a frame too short-lived to read
#   fixed_size_keys            the desktop's keys that maximize a window, one chord a word
#   fixed_size_resize_key      the desktop's key that starts resizing a window from the keyboard
# `fixed_size_tries` ends up with the tries made.

# Reads the window a number of times over about a second; fails at once when its frame is not
# FRAME (X Y WIDTH HEIGHT: neither larger nor moved), and where the desktop records every frame
# it gives the window, when any of them was not FRAME; at the end it must not be maximized.
fixed_size_watch() {
  local try=$1 frame=$2 state x y width height maximized fullscreen _
  for _ in $(seq 12); do
    state=$(desktop_window) || fail "$try: the compositor lists no window of the editor"
    read -r x y width height maximized fullscreen <<<"$state"
    [ "$x $y $width $height" = "$frame" ] ||
      fail "$try: the window's frame became $x $y $width $height, not $frame (x y width height; maximized $maximized)" \
        "$(fixed_size_trace_summary)"
    sleep 0.08
  done
  # Taken back, the state may last a round trip with the compositor; then it is over.
  [ "$maximized $fullscreen" = "false false" ] ||
    fail "$try: the window stays maximized ($maximized) or full screen ($fullscreen), at $width x $height"
  declare -F fixed_size_seen >/dev/null || return 0
  local seen
  seen=$(fixed_size_seen | awk -v frame="$frame" '{ if ($1 " " $2 " " $3 " " $4 != frame) print }' | paste -sd, -)
  [ -z "$seen" ] || fail "$try: the compositor gave the window for a moment (x y width height maximized): $seen," \
    "not $frame; $(fixed_size_trace_summary)"
}

# A drag by the hand from (X, Y) by (DX, DY), in steps, with pauses where the desktop takes the
# press and starts its move or resize.
fixed_size_drag() {
  local x=$1 y=$2 dx=$3 dy=$4 step
  fixed_size_hand "move:$x,$y"
  sleep 0.2
  fixed_size_hand press
  sleep 0.4
  for step in 1 2 3 4 5 6; do
    fixed_size_hand "move:$((x + dx * step / 6)),$((y + dy * step / 6))"
    sleep 0.05
  done
  sleep 0.3
  fixed_size_hand release
}

# The window geometries the native window committed on its surface, one a commit that changed
# it, from its Wayland trace ($run/program.log, WAYLAND_DEBUG): WIDTHxHEIGHT a line. The
# geometry is the surface's state, which the compositor takes only with a commit.
fixed_size_committed() {
  awk '
    /-> xdg_wm_base[@#][0-9]+\.get_xdg_surface\(/ && !surface {
      match($0, /wl_surface[@#][0-9]+\)/); surface = substr($0, RSTART + 11, RLENGTH - 12) }
    /-> xdg_surface[@#][0-9]+\.set_window_geometry\(/ {
      g = $0; sub(/.*set_window_geometry\([-0-9]+, [-0-9]+, /, "", g); sub(/\).*/, "", g); sub(/, /, "x", g); pending = g }
    /-> wl_surface[@#][0-9]+\.commit\(\)/ {
      match($0, /wl_surface[@#][0-9]+\./); id = substr($0, RSTART + 11, RLENGTH - 12)
      if (id == surface && pending != "") { print pending; pending = "" } }
  ' "$run/program.log"
}
# What the native window told the compositor and heard from it: the window geometries it
# committed, its buffers' sizes (device pixels), its requests to be maximized and to leave it,
# and the sizes the compositor configured. Empty for an X window.
fixed_size_trace_summary() {
  wayland_toplevel || return 0
  local log=$run/program.log geometry buffers asked taken configured
  geometry=$(fixed_size_committed | sort | uniq -c | sed 's/^ *//' | paste -sd, -)
  buffers=$(sed -n 's/.*-> wl_shm_pool[@#][0-9]*\.create_buffer(new id wl_buffer[@#][0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1x\2/p' "$log" | sort | uniq -c | sed 's/^ *//' | paste -sd, -)
  asked=$(grep -c -- '-> xdg_toplevel[@#][0-9]*\.set_maximized()' "$log" || true)
  taken=$(grep -c -- '-> xdg_toplevel[@#][0-9]*\.unset_maximized()' "$log" || true)
  configured=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.configure(\([0-9]*\), \([0-9]*\),.*/\1x\2/p' "$log" | sort | uniq -c | sed 's/^ *//' | paste -sd, -)
  echo "natively: window geometry committed ${geometry:-never}; buffers $buffers; set_maximized $asked, unset_maximized $taken; configured $configured"
}
# Natively the window must never have committed another window geometry than the first, and
# must have left every maximized state it asked for.
fixed_size_trace() {
  local case=$1 summary asked taken
  summary=$(fixed_size_trace_summary)
  [ "$(fixed_size_committed | sort -u | wc -l)" -le 1 ] || fail "$case: the window committed more than one size; $summary"
  asked=$(grep -c -- '-> xdg_toplevel[@#][0-9]*\.set_maximized()' "$run/program.log" || true)
  taken=$(grep -c -- '-> xdg_toplevel[@#][0-9]*\.unset_maximized()' "$run/program.log" || true)
  [ "$taken" -ge "$asked" ] || fail "$case: the window asked to be maximized and did not leave it; $summary"
  echo "$desktop: $case: $summary"
}

declare -F fixed_size_hand >/dev/null || fixed_size_hand() { desktop_hand "$@"; }

check_fixed_size() {
  local case=$1 x y width height maximized fullscreen
  ! declare -F fixed_size_begin >/dev/null || fixed_size_begin
  read -r x y width height maximized fullscreen < <(desktop_window) ||
    fail "$case: the compositor lists no window of the editor"
  [ "$maximized $fullscreen" = "false false" ] || fail "$case: the window is maximized or full screen at start"
  local fixed="$width $height" title_x=$((x + width / 2 + width / 5)) title_y=$((y + $(desktop_title_y)))
  fixed_size_tries=()

  # The set-up: a drag on that point of the title bar moves the window, so the hand's clicks
  # there reach the title bar.
  fixed_size_drag "$title_x" "$title_y" 60 40
  sleep 0.5
  local moved_x moved_y moved
  moved=$(desktop_window) || fail "$case: the compositor lists no window of the editor after the drag"
  read -r moved_x moved_y _ <<<"$moved"
  [ -n "$moved_y" ] && [ "$moved_x $moved_y" != "$x $y" ] ||
    fail "$case: a drag on the title bar at ($title_x, $title_y) did not move the window from ($x, $y): the hand does not reach it"
  x=$moved_x y=$moved_y title_x=$((title_x + 60)) title_y=$((title_y + 40))
  local frame="$x $y $width $height"
  ! declare -F fixed_size_seen >/dev/null || fixed_size_seen >/dev/null

  # A double click on the title bar, away from its buttons.
  fixed_size_hand "move:$title_x,$title_y" press release press release
  fixed_size_watch "$case: a double click on the title bar" "$frame"
  fixed_size_tries+=("a double click on the title bar")

  # The desktop's keys that maximize a window.
  local chord
  for chord in $(fixed_size_keys); do
    fixed_size_hand "key:$chord"
    fixed_size_watch "$case: $chord" "$frame"
    fixed_size_tries+=("$chord")
  done

  # Drags of the bottom-right corner, the right and bottom edges, and the top-left corner, from
  # just outside the frame, where the desktop or Qt's title bar starts a resize.
  local drag
  for drag in "corner:$((x + width + 3)):$((y + height + 3)):120:90" \
    "right edge:$((x + width + 3)):$((y + height / 2)):150:0" \
    "bottom edge:$((x + width / 2)):$((y + height + 3)):0:150" \
    "top-left corner:$((x - 3)):$((y - 3)):-100:-80"; do
    IFS=: read -r name from_x from_y dx dy <<<"$drag"
    fixed_size_drag "$from_x" "$from_y" "$dx" "$dy"
    fixed_size_watch "$case: a drag of the $name" "$frame"
    fixed_size_tries+=("a drag of the $name")
  done

  # The keyboard's resize: the key, then arrows away from the window and Return.
  fixed_size_hand "key:$(fixed_size_resize_key)"
  sleep 0.3
  fixed_size_hand key:Right key:Right key:Right key:Down key:Down key:Down key:Return
  fixed_size_watch "$case: $(fixed_size_resize_key), arrows and Return" "$frame"
  fixed_size_tries+=("$(fixed_size_resize_key) and arrows")
  # Should the resize still be going on, it is ended without a change.
  fixed_size_hand key:Escape
  ! wayland_toplevel || fixed_size_trace "$case"
  local tries
  tries=$(printf '%s, ' "${fixed_size_tries[@]}")
  echo "$desktop: $case: the window stays ${fixed/ / x } through ${tries%, }"
}
