#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb), so GUI tests that read the screen or send
# pointer and key events never meet another test's windows. Usage: with-xvfb.sh CMD [ARGS...]
# The command's exit status is this script's.
set -u
source "$(dirname "$0")/xvfb.sh"
xvfb_start || exit 1
trap xvfb_stop EXIT
"$@"
