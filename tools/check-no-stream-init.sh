#!/bin/sh
# Fails when the program constructs the standard streams at start-up (it defines
# std::ios_base::Init's constructor, which only <iostream> pulls in): the program keeps
# <iostream> out for its launch time and memory (see stats/distributions.cpp).
#   tools/check-no-stream-init.sh PROGRAM
if nm -C "$1" | grep -q ' T std::ios_base::Init::Init()'; then
  echo "$1 constructs the standard streams at start-up: something includes <iostream>" >&2
  exit 1
fi
nm "$1" > /dev/null || exit 1
exit 0
