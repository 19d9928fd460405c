// Under Node.js there is no page for the game's SDL to play its sound through: opening and
// closing the page's audio does nothing, and the mixer loads and decodes as in the page.
Module.openAudio = () => {};
Module.closeAudio = () => {};
