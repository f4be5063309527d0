// The page's side of the browser host, built into quonterra.js ahead of the runtime: the player's
// files kept in the browser's storage, audio started by the first touch, click or key, the
// start-up's steps each in a task of its own, the movie, download, share, link, vibration and
// screen-reader helpers the engine's browser backends call (Module.page), and the history entry
// that hands the browser's Back to the game while a popup is up (backCloses; the page calls the
// program's quonterra_back).

Module.page = (function () {
  'use strict';
  const say = (text) => (Module.printErr || console.error)(text);

  // --- storage: /data is IndexedDB's copy, read in before the program starts ---------------
  // One page at a time keeps the progress, as one program does on the desktop: a second tab of
  // the game holds no lock, mounts nothing and shows the notice that the game is already open.
  function mountStorage() {
    FS.mkdir('/data');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (error) {
      say('the browser keeps no storage; progress lasts until the page closes: ' + error);
      return;
    }
    addRunDependency('storage');
    FS.syncfs(true, function (error) {
      if (error) say('cannot read the stored progress; starting without it: ' + error);
      removeRunDependency('storage');
    });
  }
  Module.preRun = [].concat(Module.preRun || [], function () {
    if (!navigator.locks) {
      mountStorage();
      return;
    }
    addRunDependency('progress-lock');
    navigator.locks.request('quonterra-progress', { ifAvailable: true }, function (lock) {
      if (lock) {
        mountStorage();
      } else {
        // The page's argument list (index.html always gives one) is the one main() receives.
        Module.arguments.push('--another-copy');
      }
      removeRunDependency('progress-lock');
      return lock ? new Promise(function () {}) : undefined;  // held while the page lives
    });
  });

  let saving = false;
  let saveAgain = false;
  function saveStorage() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) say('cannot store the progress in the browser: ' + error);
      if (saveAgain) {
        saveAgain = false;
        saveStorage();
      }
    });
  }

  // --- audio: browsers start an audio context only from a player's gesture ------------------
  const audioContexts = [];
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  if (AudioContextType) {
    const Recorded = function (options) {
      const context = new AudioContextType(options);
      audioContexts.push(context);
      return context;
    };
    Recorded.prototype = AudioContextType.prototype;
    window.AudioContext = Recorded;
    if (window.webkitAudioContext) window.webkitAudioContext = Recorded;
  }
  const gestures = ['pointerup', 'touchend', 'click', 'keydown'];
  function unlockAudio() {
    let waiting = false;
    for (const context of audioContexts) {
      if (context.state !== 'running') {
        waiting = true;
        context.resume().catch(function () {});
      }
    }
    if (!waiting && audioContexts.length > 0) {
      gestures.forEach((name) => window.removeEventListener(name, unlockAudio, true));
    }
  }
  gestures.forEach((name) => window.addEventListener(name, unlockAudio, true));

  // --- the start-up in pieces ---------------------------------------------------------------
  // Each step of the program's start-up runs in a task of its own, posted through a message
  // channel: unlike a timer's, its turn comes without a delay, and the page handles input and
  // paints between the steps.
  const steps = new MessageChannel();
  steps.port1.onmessage = function () { Module._quonterra_startup_continue(); };
  function continueSoon() {
    steps.port2.postMessage(null);
  }

  // --- the safe area: the insets of a notch, rounded corners and a home bar -------------------
  // The page's #safe-area probe is padded by the browser's env(safe-area-inset-*). Each inset, as
  // far as it reaches into the canvas and in the canvas's pixels, is what the game keeps clear
  // of: left, right, bottom, top. A change of the padding resizes the probe.
  const insets = new Float32Array(4);
  const probe = document.getElementById('safe-area');
  function readInsets() {
    const canvas = Module.canvas;
    if (!probe || !canvas) return;
    const style = getComputedStyle(probe);
    const box = canvas.getBoundingClientRect();
    const across = box.width > 0 ? canvas.width / box.width : 1;
    const down = box.height > 0 ? canvas.height / box.height : 1;
    const inset = (value, outside) => Math.max(0, (parseFloat(value) || 0) - outside);
    insets[0] = inset(style.paddingLeft, box.left) * across;
    insets[1] = inset(style.paddingRight, innerWidth - box.right) * across;
    insets[2] = inset(style.paddingBottom, innerHeight - box.bottom) * down;
    insets[3] = inset(style.paddingTop, box.top) * down;
  }
  window.addEventListener('resize', readInsets);
  if (probe && window.ResizeObserver) {
    new ResizeObserver(readInsets).observe(probe, { box: 'border-box' });
  }
  readInsets();

  // --- a lost drawing context ---------------------------------------------------------------
  // A phone that takes the GPU back takes every texture with it: once the browser offers the
  // context again the page reloads, and the stored progress comes back with it.
  if (Module.canvas) {
    Module.canvas.addEventListener('webglcontextlost', function (event) {
      event.preventDefault();  // asks the browser to offer the context back
      if (Module.pauseMainLoop) Module.pauseMainLoop();  // nothing can be drawn meanwhile
      say('the drawing context was lost; the page reloads when it comes back');
    });
    Module.canvas.addEventListener('webglcontextrestored', function () {
      location.reload();
    });
  }

  // --- movies: a video element over the canvas ---------------------------------------------
  const Playing = 0, Ended = 1, Failed = 2;
  const startSeconds = 10;  // a movie that has not begun by then cannot play here
  const movies = new Map();
  let nextMovie = 1;
  // The movie's sound plays at `volume`, the program's global volume (0: muted).
  function openMovie(url, volume) {
    const id = nextMovie++;
    const video = document.createElement('video');
    const movie = { video: video, state: Playing, timer: 0 };
    movies.set(id, movie);
    const fail = function (why) {
      if (movie.state !== Playing) return;
      movie.state = Failed;
      say('cannot play the movie ' + url + ': ' + why);
    };
    video.playsInline = true;
    video.setAttribute('playsinline', '');
    video.preload = 'auto';
    video.volume = Math.min(Math.max(volume, 0), 1);
    video.muted = volume <= 0;
    video.addEventListener('ended', function () {
      if (movie.state === Playing) movie.state = Ended;
    });
    video.addEventListener('error', function () {
      fail(video.error && video.error.message ? video.error.message : 'the file cannot be decoded');
    });
    movie.timer = setTimeout(function () {
      if (video.currentTime === 0) fail('it did not start');
    }, startSeconds * 1000);
    video.src = url;
    (Module.canvas.parentNode || document.body).appendChild(video);
    // Without a gesture yet, a browser may refuse sound: the movie then plays muted.
    video.play().catch(function (error) {
      if (error.name !== 'NotAllowedError') throw error;
      video.muted = true;
      return video.play();
    }).catch(function (error) {
      fail(error.message || error.name);
    });
    return id;
  }
  function movieState(id) {
    const movie = movies.get(id);
    return movie ? movie.state : Failed;
  }
  function closeMovie(id) {
    const movie = movies.get(id);
    if (!movie) return;
    movies.delete(id);
    clearTimeout(movie.timer);
    movie.state = Ended;
    movie.video.pause();
    movie.video.removeAttribute('src');
    movie.video.load();
    movie.video.remove();
  }

  // --- downloads: fetch, held to the engine's size cap and time limit ----------------------
  const Loading = 0, Done = 1;
  const downloads = new Map();
  let nextDownload = 1;
  function startDownload(url, maxBytes, timeoutMs) {
    const id = nextDownload++;
    const download = { state: Loading, body: new Uint8Array(0), error: '' };
    const controller = new AbortController();
    download.controller = controller;
    downloads.set(id, download);
    let timedOut = false;
    const timer = setTimeout(function () {
      timedOut = true;
      controller.abort();
    }, timeoutMs);
    (async function () {
      const response = await fetch(url, { signal: controller.signal, credentials: 'omit' });
      if (!response.ok) throw new Error('HTTP status ' + response.status);
      const reader = response.body.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const part = await reader.read();
        if (part.done) break;
        size += part.value.length;
        if (size > maxBytes) {
          controller.abort();
          throw new Error('the body is larger than ' + maxBytes + ' bytes');
        }
        parts.push(part.value);
      }
      const body = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        body.set(part, at);
        at += part.length;
      }
      download.body = body;
      download.state = Done;
    })().catch(function (error) {
      download.state = Failed;
      download.error = (timedOut ? 'timed out' : error.message || String(error)) + ': ' + url;
    }).finally(function () {
      clearTimeout(timer);
    });
    return id;
  }
  const downloadOf = (id) => downloads.get(id) || { state: Failed, body: new Uint8Array(0), error: 'no such download' };
  function endDownload(id) {
    const download = downloads.get(id);
    if (!download) return;
    if (download.state === Loading) download.controller.abort();
    downloads.delete(id);
  }

  // --- sharing and links --------------------------------------------------------------------
  // Returns 1 when the browser's share sheet was asked, 0 when the picture was downloaded and
  // the text copied instead.
  function share(text, url, subject, type, bytes, name) {
    const data = {};
    if (text) data.text = text;
    if (url) data.url = url;
    if (subject) data.title = subject;
    const file = bytes.length ? new File([bytes], name || 'picture.png', { type: type || 'image/png' }) : null;
    const request = file ? Object.assign({ files: [file] }, data) : data;
    if (navigator.share && navigator.canShare && navigator.canShare(request)) {
      navigator.share(request).catch(function (error) {
        // A sheet refused (the tap too long ago, a policy) falls back; one the player closed
        // does not.
        if (error.name === 'AbortError') return;
        say('cannot open the share sheet (' + error.message + '); downloading instead');
        saveAndCopy(file, text, url);
      });
      return 1;
    }
    saveAndCopy(file, text, url);
    return 0;
  }
  // The share sheet's stand-in: the picture downloaded, the text and link on the clipboard.
  function saveAndCopy(file, text, url) {
    if (file) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = file.name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    }
    const copied = [text, url].filter(Boolean).join(' ');
    if (copied && navigator.clipboard) navigator.clipboard.writeText(copied).catch(function () {});
  }
  function openTab(url) {
    window.open(url, '_blank', 'noopener,noreferrer');
  }

  // --- vibration ----------------------------------------------------------------------------
  // Only where the browser offers it, and only after the player's first gesture: before one a
  // browser refuses it with a console message for every call.
  function vibrate(milliseconds) {
    if (!navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(milliseconds);
  }

  // --- the back gesture: a history entry of the page's own while a popup is up ---------------
  // While the game has a popup up that Back closes (backCloses(true)), the page pushes one history
  // entry of its own (same address, a marker in its state), so that the browser's Back (a phone's
  // back gesture, an installed app's back button) stays on the page: the popstate goes to the
  // game as its back request. A popup closed otherwise (its own button) takes the entry away
  // again, through a history.back() whose popstate is the page's own. On the bare board there is
  // no such entry: Back leaves the page as it leaves any other, and the page asks nothing first.
  const backMarker = 'quonterraBack';
  let backWanted = false;   // what the game asked for last
  let backKept = false;     // the page's entry was pushed and not yet gone back from
  let backLeaving = false;  // the page's own history.back() is under way
  function settleBack() {
    if (backWanted && !backKept) {
      history.pushState({ [backMarker]: true }, '');
      backKept = true;
    } else if (!backWanted && backKept) {
      backKept = false;
      // Where the player has moved on from the entry, it is no longer the page's to take.
      if (history.state && history.state[backMarker]) {
        backLeaving = true;
        history.back();
      }
    }
  }
  function backCloses(closes) {
    backWanted = closes;
    if (!backLeaving) settleBack();
  }
  // A reload (the page's own, after a lost drawing context, or the player's) while the entry was
  // kept finds it current, with no popup up: the page steps back off it, as a closed popup does.
  if (history.state && history.state[backMarker]) {
    backLeaving = true;
    history.back();
  }
  window.addEventListener('popstate', function () {
    if (backLeaving) {
      backLeaving = false;
      settleBack();
    } else if (backKept) {
      // The game says again whether a popup is still up (one back closes one popup).
      backKept = false;
      Module._quonterra_back();
    }
  });

  return {
    saveStorage: saveStorage,
    openMovie: openMovie,
    movieState: movieState,
    closeMovie: closeMovie,
    startDownload: startDownload,
    downloadState: (id) => downloadOf(id).state,
    downloadBody: (id) => downloadOf(id).body,
    downloadError: (id) => downloadOf(id).error,
    endDownload: endDownload,
    share: share,
    openTab: openTab,
    describeScreen: (text) => Module.onDescribeScreen && Module.onDescribeScreen(text),
    vibrate: vibrate,
    backCloses: backCloses,
    safeInsets: insets,
    noWebGl: () => Module.onNoWebGl && Module.onNoWebGl(),
    continueSoon: continueSoon,
    startupProgress: (done) => Module.onStartupProgress && Module.onStartupProgress(done),
    firstFrameDrawn: function () {
      Module.firstFrameAt = performance.now();
      if (Module.onFirstFrame) Module.onFirstFrame();
    },
  };
})();
