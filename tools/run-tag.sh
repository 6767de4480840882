#!/bin/sh
# A tag for one run of the tests or the soak (VARNEX_RUN_TAG): the time and this shell's
# process id, unique on the machine. Short, letters and digits only: it goes into tmux
# socket names, whose whole path has to stay under about a hundred characters.
echo "r$(date +%s | tail -c 7)p$$"
