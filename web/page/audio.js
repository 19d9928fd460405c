// The page's sound. The game's SDL_mixer runs on the page's thread, through the audio driver of
// the game's SDL (web/sdl/BrowserAudio.c): each call of Module._BrowserAudioFill mixes one buffer
// of the game's sound, as SDL's mixing thread does on the desktop. The page mixes a few buffers
// ahead and sends them to the audio graph's worklet (audio-worklet.js), which plays them on the
// audio thread and sends each one back once played, to be filled with the next.
'use strict';

// The buffers ahead of the audio thread: four of the game's 512 frames at 22050 Hz, 93 ms. The
// page's thread fills the next one when the worklet hands one back, between its other work: a
// browser frame that runs several of the game's passes, on a busy machine, keeps it away for a
// few tens of milliseconds, and three buffers still queued (70 ms) cover that without a gap.
const BUFFERS_AHEAD = 4;

const pageAudio = {
  stream: null,  // the rate, channels and buffer size the game opened its sound with
  graph: null,
  allowed: false,  // browsers start audio only after a click or a key
  // For the page's tests: how many of the first frames played to keep, and then those frames,
  // the left channel's followed by the right's.
  recordFrames: 0,
  recorded: null,

  open(rate, channels, frames) {
    this.stream = { rate, channels, frames };
    this.start();
  },

  close() {
    if (this.graph) this.graph.context.close();
    this.graph = null;
    this.stream = null;
  },

  allow() {
    this.allowed = true;
    this.start();
    if (this.graph && !document.hidden) this.graph.context.resume();
  },

  // A hidden page gets no frames, so the game cannot turn its volume down: the graph stops.
  follow(visible) {
    if (!this.graph) return;
    if (visible) this.graph.context.resume();
    else this.graph.context.suspend();
  },

  start() {
    if (this.graph || !this.stream || !this.allowed) return;
    const { rate, frames } = this.stream;
    const context = new AudioContext({ sampleRate: rate, latencyHint: 'playback' });
    const graph = { context, node: null };
    this.graph = graph;
    context.audioWorklet.addModule('audio-worklet.js').then(() => {
      if (this.graph !== graph) return;  // closed while the worklet loaded
      const node = new AudioWorkletNode(context, 'game-sound', {
        numberOfInputs: 0,
        outputChannelCount: [2],
        processorOptions: { recordFrames: this.recordFrames },
      });
      node.port.onmessage = (event) => this.played(graph, event.data);
      node.connect(context.destination);
      graph.node = node;
      for (let i = 0; i < BUFFERS_AHEAD; ++i) this.send(graph, new Float32Array(frames * 2));
    }).catch((error) => console.error(`The page's sound did not start: ${error.message}`));
  },

  played(graph, message) {
    if (message.recorded) {
      this.recorded = message.recorded;
      return;
    }
    pageStats.renderedFrames += message.block.length / 2;
    pageStats.soundingFrames += message.sounding;
    if (this.graph === graph) this.send(graph, message.block);
  },

  // The game's next buffer into `block`, and `block` to the worklet.
  send(graph, block) {
    const { channels, frames } = this.stream;
    const address = Module._BrowserAudioFill ? Module._BrowserAudioFill() : 0;
    if (address) {
      const samples = HEAP16.subarray(address >> 1, (address >> 1) + frames * channels);
      for (let i = 0; i < frames; ++i) {
        block[i] = samples[i * channels] / 32768;
        block[frames + i] = samples[i * channels + channels - 1] / 32768;
      }
    } else {
      block.fill(0);
    }
    graph.node.port.postMessage(block, [block.buffer]);
  },
};

for (const gesture of ['mousedown', 'keydown', 'touchstart']) {
  window.addEventListener(gesture, () => pageAudio.allow(), { capture: true });
}
