#!/usr/bin/python3
"""One scripted game, played by the desktop build in Xvfb and by the page in headless Chromium
(play.js, with the same pointer, clicks and keys): the title, the board at rest, the hint button
under the pointer and the pause screen must be the same pictures pixel for pixel, and the page's
console must hold the desktop's log line for line, every sound the game plays included; and the
title song the page's audio worklet plays must be the desktop's, sample for sample. The same
pictures and log again in a page whose click into play comes before the files play needs.
Usage: same_game.py DESKTOP_GAME PAGE_DIR   (NODE_PATH must reach playwright-core)
E2E_KEEP=DIR keeps every run's pictures and logs."""

import difflib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'e2e'))
from game_shell import Failed, GameShell, pixels_differ, run_check  # noqa: E402

RATE = 22050        # frames a second, 16-bit stereo: 4 bytes a frame
FRAME_BYTES = 4
RECORD_FRAMES = 33075  # the start of the title song the page keeps: 1.5 s
SHOTS = ('title', 'board', 'hint', 'pause')
COUNT_LINE = 'AlgorithmHelper::CountAvailableMoves'


def sounding_frames(sound_file):
    """The frames in a sound file from its first sounding sample on."""
    try:
        with open(sound_file, 'rb') as sound:
            data = sound.read()
    except FileNotFoundError:
        return 0
    silence = (len(data) - len(data.lstrip(b'\0'))) // FRAME_BYTES * FRAME_BYTES
    return (len(data) - silence) // FRAME_BYTES


def play_on_desktop(game, out):
    with GameShell(game) as shell:
        # still NAME [UNLIKE]: waits for a still picture, other than UNLIKE's when given.
        def still(name, unlike=None):
            check = ['differs_from', '', os.path.join(out, f'{unlike}.png')] if unlike else []
            shell('wait_for_frame', os.path.join(out, f'{name}.png'), *check)

        # xdotool reports Xvfb's focus without a window manager as a bug of the server; it is none.
        def key(name):
            shell.run(f'xdotool key --window "$WINDOW" {name} 2>/dev/null')

        shell('start_display')
        # The desktop's sound to a file, a buffer at a time at about the pace it is played.
        sound = os.path.join(out, 'sound.raw')
        shell('start_game', env={'SDL_AUDIODRIVER': 'disk', 'SDL_DISKAUDIOFILE': sound,
                                 'SDL_DISKAUDIODELAY': 20})
        shell('find_window')
        shell('wait_for_log', 'SDLAudio::SetGlobalVolume(0.8)')
        shell('point', 400, 300)
        still('title')
        shell('wait_until', f'{RECORD_FRAMES} frames of the title song', '/usr/bin/python3',
              os.path.abspath(__file__), '--sounding', sound, RECORD_FRAMES)

        # Into play from beside the board: a jewel under the pointer turns, and would stop turning
        # wherever the clock had it when the pointer left.
        shell('click', 60, 20)
        # The moves are counted once the first board has fallen into place.
        shell('wait_for_log', COUNT_LINE, 2)
        still('board')
        shell('point', 91, 341)
        still('hint', unlike='board')
        key('p')
        still('pause', unlike='hint')
        key('p')
        still('playing', unlike='pause')

        shell('click', 226, 94)
        shell('wait_for_log', 'SDLAudio::PlaySound(Select)')
        shell('click', 278, 94)
        # The moves are counted at the start, when the board has fallen, after the swap's line
        # has gone and once the new jewels have fallen: the log ends there.
        shell('wait_for_log', COUNT_LINE, 4)
        shutil.copy(shell.value('LOG'), os.path.join(out, 'log.txt'))
        shell('stop_game')


def comparable(log_file):
    """The log up to the board's first look for lines after the swap's jewels have landed: the
    jewels that fill the gaps follow the clock's seed."""
    with open(log_file) as log:
        lines = log.read().splitlines()
    swapped = landed = False
    for at, line in enumerate(lines):
        swapped = swapped or line.startswith('AlgorithmHelper::SwapJewels')
        landed = landed or (swapped and 'finished dropping' in line)
        if landed and line == 'AlgorithmHelper::ProcessMatch3':
            return lines[:at]
    return lines


def same_shots(desktop, browser):
    for shot in SHOTS:
        differ = pixels_differ(os.path.join(desktop, f'{shot}.png'), os.path.join(browser, f'{shot}.png'))
        if differ:
            raise Failed(f"{shot} in the page ({os.path.basename(browser)}) differs from the desktop's "
                         f"in {differ} pixels")


def same_pictures(desktop, browser, work):
    same_shots(desktop, browser)
    # At twice the pixel density the page shows the desktop's title, each pixel doubled, not smoothed.
    doubled = os.path.join(work, 'doubled.png')
    subprocess.run(['convert', os.path.join(desktop, 'title.png'), '-sample', '200%', doubled], check=True)
    differ = pixels_differ(doubled, os.path.join(browser, 'title-2x.png'))
    if differ:
        raise Failed(f"the title at a pixel ratio of 2 differs from the desktop's doubled in {differ} pixels")


def same_log(desktop, browser):
    ours, theirs = comparable(os.path.join(desktop, 'log.txt')), comparable(os.path.join(browser, 'log.txt'))
    if not any('finished dropping' in line for line in ours):
        raise Failed('the swap made no line on the desktop')
    if ours != theirs:
        sys.stderr.writelines(line + '\n' for line in difflib.unified_diff(ours, theirs, 'desktop', 'page', lineterm=''))
        raise Failed(f"the page's log ({os.path.basename(browser)}) differs from the desktop's")
    sounds = [line for line in ours if line.startswith('SDLAudio::PlaySound')]
    landings = sounds.count('SDLAudio::PlaySound(GemOnGem)')
    print(f'{len(sounds)} PlaySound lines, {landings} of them landings, the same in the page')


def same_song(desktop_sound, page_sound):
    """The title song as the page's worklet played it, found in the desktop's: from a quarter of
    a second in (the desktop may mix its first buffer before the game sets its volume), the same
    samples."""
    with open(desktop_sound, 'rb') as file:
        desktop = file.read()
    with open(page_sound, 'rb') as file:
        page = file.read()
    skip = RATE // 4 * FRAME_BYTES  # bytes: a quarter of a second
    key = 512 * FRAME_BYTES         # the page's first buffer after that, looked for in the desktop's
    stretch = page[skip:]
    if stretch[:key].count(0) == key:
        raise Failed('the page played silence')
    at = desktop.find(stretch[:key])
    while at >= 0 and at % FRAME_BYTES:
        at = desktop.find(stretch[:key], at + 1)
    if at < 0:
        raise Failed("the page's title song is nowhere in the desktop's")
    theirs = desktop[at:at + len(stretch)]
    if theirs != stretch:
        apart = sum(1 for i in range(0, min(len(theirs), len(stretch)), 2) if theirs[i:i + 2] != stretch[i:i + 2])
        raise Failed(f"the page's title song differs from the desktop's: {apart} of {len(stretch) // 2} samples "
                     f"({len(theirs)} bytes of the desktop's to compare)")
    print(f"the title song: {len(stretch) // FRAME_BYTES} frames as the worklet played them, the desktop's")


def play_in_page(page_dir, out, *options):
    os.mkdir(out)
    if subprocess.run(['node', os.path.join(HERE, 'play.js'), page_dir, out, *options]).returncode:
        raise Failed(f'the game in the page ({os.path.basename(out)})')


def check():
    game, page_dir = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as work:
        desktop, browser, early = (os.path.join(work, run) for run in ('desktop', 'browser', 'early'))
        os.mkdir(desktop)
        play_on_desktop(game, desktop)
        play_in_page(page_dir, browser)
        play_in_page(page_dir, early, '--early-tap')
        if os.environ.get('E2E_KEEP'):
            for run in (desktop, browser, early):
                shutil.copytree(run, os.path.join(os.environ['E2E_KEEP'], os.path.basename(run)))
        same_pictures(desktop, browser, work)
        same_shots(desktop, early)
        same_log(desktop, browser)
        same_log(desktop, early)
        same_song(os.path.join(desktop, 'sound.raw'), os.path.join(browser, 'sound.raw'))


if __name__ == '__main__':
    if sys.argv[1] == '--sounding':  # a condition for the shell library's wait
        sys.exit(sounding_frames(sys.argv[2]) < int(sys.argv[3]))
    run_check(check)
