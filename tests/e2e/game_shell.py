"""The end-to-end tests' shell library, lib.sh, for checks written in Python: one bash that has
sourced it runs each command Python sends, so that a Python check starts Xvfb and the game,
waits, compares pictures and stops the game exactly as the shell tests do."""

import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PIXELS_DIFFER = os.path.join(HERE, 'pixels_differ.sh')
DONE = '\x1e'  # ends the answer to each command

# A command that fails ends the shell as it ends a shell test: lib.sh's fail has said why, and
# its cleanup stops the game and the X server.
LOOP = r'''source "$0" "$1"
while IFS= read -r command; do
    eval "$command"
    printf '\036'
done'''


class Failed(Exception):
    pass


class GameShell:
    """lib.sh sourced for the game at `game`; the shell ends with the object's `with` block."""

    def __init__(self, game):
        self.process = subprocess.Popen(['bash', '-c', LOOP, os.path.join(HERE, 'lib.sh'), game],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.stdin.close()
        self.process.wait()

    def __call__(self, *words, env=None):
        """Runs a function of lib.sh (or any command) with its words quoted, and with the
        variables in `env` set for it alone; returns what it printed."""
        assignments = [f'{name}={shlex.quote(str(value))}' for name, value in (env or {}).items()]
        return self.run(' '.join(assignments + [shlex.join(str(word) for word in words)]))

    def run(self, command):
        """Runs one line of shell; returns what it printed."""
        try:
            self.process.stdin.write(command + '\n')
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Failed(f'the shell had ended before `{command}`') from None
        answer = []
        while (piece := self.process.stdout.read(1)) != DONE:
            if piece == '':
                self.process.wait()
                raise Failed(f'`{command}` failed')
            answer.append(piece)
        return ''.join(answer)

    def value(self, name):
        """A variable of the shell: WORK, LOG, WINDOW, GAME_PID..."""
        return self.run(f'printf %s "${name}"')


def pixels_differ(a, b, geometry=None):
    """How many pixels of two pictures (or of the same region of both) differ."""
    command = ['bash', PIXELS_DIFFER, a, b] + ([geometry] if geometry else [])
    return int(subprocess.run(command, check=True, capture_output=True, text=True).stdout)


def run_check(check):
    """Runs check(); a failure says FAIL and why on standard error and exits with 1."""
    try:
        check()
    except (Failed, subprocess.CalledProcessError) as failure:
        print(f'FAIL: {failure}', file=sys.stderr)
        sys.exit(1)
    print('PASS')
