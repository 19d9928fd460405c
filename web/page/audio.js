// The page's sound. The game's SDL_mixer runs on the page's thread, through the audio driver of
// the game's SDL (web/sdl/BrowserAudio.c): each call of Module._BrowserAudioFill mixes one buffer
// of the game's sound, as SDL's mixing thread does on the desktop. The page mixes a few buffers
// ahead and sends them to the audio graph's worklet (audio-worklet.js), which plays them on the
// audio thread and sends each one back once played, to be filled with the next. Where the browser
// has no audio worklet (an origin that is not secure, an older browser) a script processor on the
// page's thread plays the same buffers.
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
    const context = new AudioContext({ sampleRate: this.stream.rate, latencyHint: 'playback' });
    const graph = { context, node: null };
    this.graph = graph;
    if (!context.audioWorklet) {
      this.startProcessor(graph);
      return;
    }
    context.audioWorklet.addModule('audio-worklet.js').then(() => {
      if (this.graph === graph) this.startWorklet(graph);  // else closed while the worklet loaded
    }).catch((error) => {
      console.warn(`The page's sound plays without its worklet: ${error.message}`);
      if (this.graph === graph) this.startProcessor(graph);
    });
  },

  startWorklet(graph) {
    const node = new AudioWorkletNode(graph.context, 'game-sound', {
      numberOfInputs: 0,
      outputChannelCount: [2],
      processorOptions: { recordFrames: this.recordFrames },
    });
    node.port.onmessage = (event) => this.played(graph, event.data);
    node.connect(graph.context.destination);
    graph.node = node;
    const { frames } = this.stream;
    for (let i = 0; i < BUFFERS_AHEAD; ++i) this.send(graph, new Float32Array(frames * 2));
  },

  // The same buffers, mixed when the audio graph asks for them, BUFFERS_AHEAD at a time.
  startProcessor(graph) {
    const { frames } = this.stream;
    const node = graph.context.createScriptProcessor(frames * BUFFERS_AHEAD, 0, 2);
    const block = new Float32Array(frames * 2);
    node.onaudioprocess = (event) => {
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      for (let at = 0; at < left.length; at += frames) {
        this.mix(block);
        left.set(block.subarray(0, frames), at);
        right.set(block.subarray(frames), at);
      }
      let sounding = 0;
      for (let i = 0; i < left.length; ++i) {
        if (left[i] !== 0 || right[i] !== 0) ++sounding;
      }
      this.count(left.length, sounding);
    };
    node.connect(graph.context.destination);
    graph.node = node;
  },

  played(graph, message) {
    if (message.recorded) {
      this.recorded = message.recorded;
      return;
    }
    this.count(message.block.length / 2, message.sounding);
    if (this.graph === graph) this.send(graph, message.block);
  },

  count(frames, sounding) {
    pageStats.renderedFrames += frames;
    pageStats.soundingFrames += sounding;
  },

  // The game's next buffer into `block`: the left channel's samples, then the right's.
  mix(block) {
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
  },

  // The game's next buffer into `block`, and `block` to the worklet.
  send(graph, block) {
    this.mix(block);
    graph.node.port.postMessage(block, [block.buffer]);
  },
};

// The events browsers count as the player's gesture, which lets a page start its sound; a touch
// counts once the finger is lifted, not when it comes down.
for (const gesture of ['pointerup', 'touchend', 'click', 'keydown']) {
  window.addEventListener(gesture, () => pageAudio.allow(), { capture: true });
}
