// The game's sound on the audio thread. The page mixes the game's sound ahead, one block of the
// game's mixing buffer at a time, and sends each block here through the port; this plays them in
// order and sends every block it has played back to be filled again, with how many of its frames
// sounded. A block is the left channel's samples followed by the right's, from -1 to 1.
'use strict';

class GameSoundProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.queue = [];       // the blocks still to play, the one playing first
    this.at = 0;           // the next frame of the block playing
    this.sounding = 0;     // its frames played so far that are not silent
    // The first frames played, kept for the page's tests when they ask before the sound starts.
    const recordFrames = options.processorOptions.recordFrames || 0;
    this.record = recordFrames > 0 ? new Float32Array(recordFrames * 2) : null;
    this.recorded = 0;
    this.port.onmessage = (event) => this.queue.push(event.data);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    let written = 0;
    while (written < left.length && this.queue.length > 0) {
      const block = this.queue[0];
      const frames = block.length / 2;
      const count = Math.min(left.length - written, frames - this.at);
      for (let i = 0; i < count; ++i) {
        const l = block[this.at + i];
        const r = block[frames + this.at + i];
        left[written + i] = l;
        right[written + i] = r;
        if (l !== 0 || r !== 0) ++this.sounding;
      }
      this.keep(left, right, written, count);
      written += count;
      this.at += count;
      if (this.at === frames) {
        this.queue.shift();
        this.port.postMessage({ block, sounding: this.sounding }, [block.buffer]);
        this.at = 0;
        this.sounding = 0;
      }
    }
    // The page is late: silence until its next block comes.
    left.fill(0, written);
    right.fill(0, written);
    return true;
  }

  keep(left, right, from, count) {
    if (!this.record) return;
    const frames = this.record.length / 2;
    const kept = Math.min(count, frames - this.recorded);
    this.record.set(left.subarray(from, from + kept), this.recorded);
    this.record.set(right.subarray(from, from + kept), frames + this.recorded);
    this.recorded += kept;
    if (this.recorded === frames) {
      this.port.postMessage({ recorded: this.record }, [this.record.buffer]);
      this.record = null;
    }
  }
}

registerProcessor('game-sound', GameSoundProcessor);
