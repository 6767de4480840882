#!/bin/sh
# A tag for one run of the tests or the soak (VARNEX_RUN_TAG): the time and this shell's
# process id, as "r" and nine digits. Short and of one length: it goes into tmux socket
# names, whose whole path has to stay under about a hundred characters, and into the
# temporary folders' names, which some messages of the tests show.
printf 'r%05d%04d\n' $(($(date +%s) % 100000)) $(($$ % 10000))
