// The page's side of the game, run before the program: its options from the page's address,
// the save folder in the browser's storage, the sound held back until the first tap, the
// game sent to the background while the tab is hidden, and the host's links and clipboard.
(function () {
  const saveFolder = '/save';
  // The options a page address may give, as ?seed=1&stage=1&autoplay&invincible.
  const allowed = ['seed', 'stage', 'autoplay', 'invincible', 'replay', 'max-seconds',
    'log-level', 'log-host'];
  const args = ['--resources', '/Resources', '--data-dir', saveFolder];
  // (Written for emcc's own script optimiser, which takes no destructuring.)
  new URLSearchParams(location.search).forEach((value, name) => {
    if (!allowed.includes(name)) {
      console.warn('brevlin: page option ' + name + ' is not one of ' + allowed.join(', '));
      return;
    }
    args.push('--' + name);
    if (value !== '') args.push(value);
  });
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const tap = document.getElementById('tap');

  // One copy to the browser's storage at a time; a change during one asks for another.
  let syncing = false;
  let again = false;
  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('brevlin: saves not stored in the browser: ' + error);
      if (again) {
        again = false;
        sync();
      }
    });
  }

  // After the packed content's own step, which the content loader has put there first.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    // The MORE APPS page, as BREVLIN_APP_PAGE gives it to the desktop program.
    const appPage = document.querySelector('meta[name="brevlin-app-page"]');
    if (appPage) ENV.BREVLIN_APP_PAGE = appPage.content;
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    addRunDependency('brevlin-saves');
    FS.syncfs(true, (error) => {
      if (error) console.error('brevlin: saves not read from the browser: ' + error);
      removeRunDependency('brevlin-saves');
    });
  });

  Module.brevlinSaveChanged = sync;
  Module.brevlinStarted = () => {
    status.hidden = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || audio.state !== 'suspended') return;
    // The browser lets sound start only from the player's own gesture.
    tap.hidden = false;
    const start = (event) => {
      event.preventDefault();
      audio.resume();
      tap.hidden = true;
      Module.canvas.focus();
    };
    tap.addEventListener('pointerdown', start, {once: true});
    window.addEventListener('keydown', () => audio.resume(), {once: true});
  };
  Module.brevlinEnded = (code) => {
    status.textContent = code === 0 ? 'Thanks for playing.\nReload the page to play again.'
                                    : 'The game stopped (status ' + code + ').';
    status.hidden = false;
  };
  Module.brevlinFailed = (why) => {
    status.textContent = 'Brevlin cannot start:\n' + why;
    status.hidden = false;
  };
  Module.brevlinOpenLink = (url) => {
    const parsed = new URL(url);
    if (parsed.protocol !== 'https:' && parsed.protocol !== 'http:') return;
    window.open(parsed.href, '_blank', 'noopener');
  };
  Module.brevlinCopy = (text) => {
    const told = (message) => setTimeout(() => alert(message), 0);
    if (!navigator.clipboard) {
      told('The text could not be copied: this page has no clipboard access.');
      return;
    }
    navigator.clipboard.writeText(text).then(() => told('copied:\n' + text),
      (error) => told('The text could not be copied: ' + error.message));
  };
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.error(text);

  document.addEventListener('visibilitychange', () => {
    if (Module.calledRun) Module._brevlin_page_hidden(document.hidden ? 1 : 0);
    if (document.hidden) sync();
  });
  window.addEventListener('pagehide', sync);
})();
