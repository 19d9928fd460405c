#!/usr/bin/python3
"""The log's reader stops reading (a pipe to a busy or stopped program) for several minutes'
worth of log: the game keeps drawing; once the reader reads again it gets the whole log, in
order, the same bytes as the log read without a stall. Stalled again, the game still ends at
once with status 0 on SIGTERM.
Usage: stalled_log.py GLINTROW_BINARY"""

import os
import signal
import subprocess
import sys
import time

from game_shell import Failed, GameShell, run_check

PIPE_BYTES = 65536  # what a pipe holds: the game must log far more than this while stalled
STALLED_COUNTS = 800
LAST_COUNTS = 300
SIGTERM_SECONDS = 10
COUNT_TEXT = 'AlgorithmHelper::CountAvailableMoves'  # the line each count of moves begins with
COUNT_LINE = COUNT_TEXT.encode() + b'\n'


class StalledLog:
    """The game paused in play, its log read through a pipe by a reader that can be stopped."""

    def __init__(self, shell):
        self.shell = shell
        self.log = shell.value('LOG')
        fifo = os.path.join(shell.value('WORK'), 'log.pipe')
        os.mkfifo(fifo)
        with open(self.log, 'wb') as log:
            self.reader = subprocess.Popen(['cat', fifo], stdout=log)
        shell('start_game', env={'LOG': fifo})

    def pause_in_play(self):
        shell = self.shell
        shell('find_window')
        shell('wait_for_log', 'SDLAudio::SetMusic(Music1)')
        shell('click', 320, 100)
        shell('wait_for_log', 'Jewel (likely:')
        # Keys go through the X server's test extension, with real times: SDL would take keys
        # sent to the window with no time, one after another, for auto-repeat and drop them.
        shell.run('xdotool windowfocus --sync "$WINDOW"')
        shell('xdotool', 'key', 'p')

    def close(self):
        self.reader.kill()
        self.reader.wait()

    def text(self):
        with open(self.log, 'rb') as log:
            return log.read()

    # Key c counts the moves on the board and logs a third of a kilobyte or more each time
    # without changing the game; paused, the board logs nothing of itself.
    def count(self, times):
        self.shell('xdotool', 'key', '--delay', 10, *['c'] * times)

    def wait_for_counts(self, number):
        """Waits until `number` counts have begun in the log; returns where each begins."""
        self.shell('wait_for_log', COUNT_TEXT, number)
        return counts_at(self.text())

    def stall(self, stalled):
        os.kill(self.reader.pid, signal.SIGSTOP if stalled else signal.SIGCONT)

    def keeps_drawing(self):
        """Key n rebuilds the background: the picture changes while the reader is stopped."""
        before = os.path.join(self.shell.value('WORK'), 'before.png')
        self.shell('screenshot', before)
        self.shell('wait_until', "a new picture while the log's reader is stopped",
                   'redrawn_on_key', 'n', before)


def counts_at(text):
    """Where each count of moves in the log begins."""
    return [at + 1 for at in find_all(text, b'\n' + COUNT_LINE)]


def find_all(text, piece):
    at = text.find(piece)
    while at >= 0:
        yield at
        at = text.find(piece, at + 1)


def first_difference(got, expected, block):
    """Where the log read first differs from what was asked for: the count and the lines."""
    at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected)))
    line = lambda text: text[text.rfind(b'\n', 0, at) + 1:][:80].split(b'\n')[0].decode(errors='replace')
    return f'in count {at // block + 1}, {line(got)!r} where {line(expected)!r} belongs'


def one_count(game):
    """Two counts read without a stall: the log of one is what lies between their beginnings.
    Returns it and the number of counts before them."""
    before = len(counts_at(game.text()))
    game.count(2)
    start, end = game.wait_for_counts(before + 2)[before:before + 2]
    return game.text()[start:end], before


def read_after_stall(game, block, before):
    """Far more log than a pipe holds waits for the reader, who then gets all of it, the same
    as read without a stall. Returns where the count that follows the stall begins."""
    game.stall(True)
    game.count(STALLED_COUNTS)
    game.keeps_drawing()
    game.count(1)  # the last action
    game.stall(False)
    game.count(1)  # read at once: it follows every count asked for while stalled
    counts = 2 + STALLED_COUNTS + 1
    at = game.wait_for_counts(before + counts + 1)
    start, end = at[before], at[before + counts]
    read = game.text()[start:end]
    if read != block * counts:
        raise Failed(f'the log read after the stall is not {counts} counts of moves: '
                     + first_difference(read, block * counts, len(block)))
    volume = (STALLED_COUNTS + 1) * len(block)
    print(f'logged while the reader was stopped: {volume} bytes')
    if volume <= 3 * PIPE_BYTES:
        raise Failed(f'only {volume} bytes were logged while the reader was stopped')
    return end


def stop_while_stalled(game, block, start):
    """Stalled again, well past what the pipe holds: SIGTERM still ends the game at once, with
    log still queued behind the full pipe: the reader gets fewer counts, whole and in order."""
    game.stall(True)
    game.count(LAST_COUNTS)
    game.keeps_drawing()
    asked = time.monotonic()
    game.shell('stop_game', SIGTERM_SECONDS)
    print(f'ended within {(time.monotonic() - asked) * 1000:.0f} ms of SIGTERM')
    game.stall(False)
    game.reader.wait()
    delivered = game.text()[start:]
    expected = block * (1 + LAST_COUNTS)
    if not expected.startswith(delivered):
        raise Failed('the log read after SIGTERM is not the counts of moves asked for: '
                     + first_difference(delivered, expected, len(block)))
    if len(counts_at(b'\n' + delivered)) >= 1 + LAST_COUNTS:
        raise Failed(f'all {LAST_COUNTS} counts of moves reached the reader: the pipe never filled')


def check():
    with GameShell(sys.argv[1]) as shell:
        shell('start_display')
        game = StalledLog(shell)
        try:
            game.pause_in_play()
            block, before = one_count(game)
            after = read_after_stall(game, block, before)
            stop_while_stalled(game, block, after)
        finally:
            game.close()


if __name__ == '__main__':
    run_check(check)
