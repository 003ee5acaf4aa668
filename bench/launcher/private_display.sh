# Sourced by the launcher benches: a private Xvfb and, when asked, openbox on it, stopped on exit.
#   start_private_display        a new Xvfb; sets DISPLAY and xvfb_pid
#   start_window_manager         openbox on DISPLAY; sets wm_pid
#   stop_private_display         kills both (call from the script's EXIT trap)

start_private_display() {
    local display=":$(( 300 + RANDOM % 200 ))"
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    unset WAYLAND_DISPLAY
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

start_window_manager() {
    command -v openbox >/dev/null || { echo "openbox is not installed (apt-get install -y openbox)" >&2; exit 1; }
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
}

stop_private_display() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    return 0
}
