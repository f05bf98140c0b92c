// The browser side of the engine (linked before the program as emscripten's pre-js): the 2D canvas the
// frame's primitives are painted on, text measured and drawn with the browser's own fonts, pictures
// kept as canvases, archive transfers over fetch with retries, the storage folder kept in IndexedDB,
// and Web Audio. The C++ side (src/engine/web) reaches it through Module.cq.
Module.cq = (function () {
  'use strict';
  const page = globalThis.cqPage || {};
  const canvas = document.getElementById('canvas');
  const ctx = canvas.getContext('2d', { alpha: false });
  const TEXT_FONT = '"Noto Sans CJK SC", "Noto Sans SC", "PingFang SC", "Microsoft YaHei", "Noto Sans", sans-serif';
  const EMOJI_FONT = '"Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", sans-serif';
  const pictures = new Map();  // handle -> canvas
  const tinted = new Map();    // handle:rgb -> canvas, least recently used first
  const kMaxTinted = 256;
  const runs = new Map();      // handle -> {text, font}
  const fontMetrics = new Map();
  const measurer = document.createElement('canvas').getContext('2d');

  function css(r, g, b, a) { return 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')'; }
  function font(face, size) { return size + 'px ' + (face ? EMOJI_FONT : TEXT_FONT); }

  // Pointers, the back key and the page's size, queued for the next frame's PollEvents.
  const events = [];
  function at(e) {
    const r = canvas.getBoundingClientRect();
    const k = canvas.width / Math.max(1, r.width);
    return [(e.clientX - r.left) * k, (e.clientY - r.top) * k];
  }
  const fingers = new Map();  // touch identifier -> small finger id
  function fingerOf(id) {
    if (!fingers.has(id)) {
      let f = 0;
      const used = new Set(fingers.values());
      while (used.has(f)) ++f;
      fingers.set(id, f);
    }
    return fingers.get(id);
  }
  function onTouch(kind) {
    return function (e) {
      e.preventDefault();
      for (const t of e.changedTouches) {
        const [x, y] = at(t);
        const f = fingerOf(t.identifier);
        events.push([kind, f, x, y, t.force || 1]);
        if (kind >= 2) fingers.delete(t.identifier);
      }
    };
  }
  canvas.addEventListener('touchstart', onTouch(0), { passive: false });
  canvas.addEventListener('touchmove', onTouch(1), { passive: false });
  canvas.addEventListener('touchend', onTouch(2), { passive: false });
  canvas.addEventListener('touchcancel', onTouch(3), { passive: false });
  // A mouse is a pointer of its own (-1); touches also send emulated mouse events, which are dropped.
  let mouseDown = false;
  let lastTouch = 0;
  canvas.addEventListener('touchstart', function () { lastTouch = performance.now(); }, { passive: true });
  function fromMouse() { return performance.now() - lastTouch > 800; }
  canvas.addEventListener('mousedown', function (e) {
    if (!fromMouse() || e.button !== 0) return;
    mouseDown = true;
    const [x, y] = at(e);
    events.push([0, -1, x, y, 1]);
  });
  window.addEventListener('mousemove', function (e) {
    if (!mouseDown) return;
    const [x, y] = at(e);
    events.push([1, -1, x, y, 1]);
  });
  window.addEventListener('mouseup', function (e) {
    if (!mouseDown) return;
    mouseDown = false;
    const [x, y] = at(e);
    events.push([2, -1, x, y, 0]);
  });
  window.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && !e.repeat) events.push([4, 0, 0, 0, 0]);
  });
  // The system's back gesture walks the page's history: one entry is kept in front of the game, and
  // every step back over it is the game's back key.
  history.pushState({ cq: 1 }, '');
  window.addEventListener('popstate', function () {
    events.push([4, 0, 0, 0, 0]);
    history.pushState({ cq: 1 }, '');
  });
  window.addEventListener('blur', function () { events.push([5, 0, 0, 0, 0]); });

  // The canvas fills the page's safe area (the page's CSS keeps it portrait), in device pixels. Its
  // box is read again only after the page or the canvas changed size: reading it costs a layout.
  let resized = true;
  window.addEventListener('resize', function () { resized = true; });
  if (globalThis.ResizeObserver) new ResizeObserver(function () { resized = true; }).observe(canvas);
  function fit() {
    if (!resized) return false;
    resized = false;
    const r = canvas.getBoundingClientRect();
    const dpr = Math.min(window.devicePixelRatio || 1, 3);
    const w = Math.max(1, Math.round(r.width * dpr));
    const h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      return true;
    }
    return false;
  }

  // Storage: the persistent folder lives in memory and is copied to IndexedDB after every replaced
  // file. One copy runs at a time, in one IndexedDB transaction, so a tab closed during it keeps the
  // whole of the state before it; a change made meanwhile starts another copy once it ends.
  const storage = { ok: true, told: false, busy: false, again: false, syncs: 0, failed: '' };
  function storageFailed(why) {
    storage.ok = false;
    storage.failed = String(why);
    if (!storage.told && page.notice) { storage.told = true; page.notice('storage'); }
  }
  function persist() {
    if (!storage.ok) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    FS.syncfs(false, function (err) {
      storage.busy = false;
      storage.syncs++;
      if (err) { storageFailed(err); return; }
      if (storage.again) { storage.again = false; persist(); }
    });
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    FS.mkdir('/assets');
    try {
      FS.mount(IDBFS, {}, '/persist');
    } catch (e) {
      storageFailed(e);
      return;
    }
    addRunDependency('cq-storage');
    let done = false;
    const finish = function (err) {
      if (done) return;
      done = true;
      if (err) storageFailed(err);
      removeRunDependency('cq-storage');
    };
    try {
      FS.syncfs(true, finish);
    } catch (e) {
      finish(e);
    }
    // Storage that never answers (some private modes) must not hold the game back.
    setTimeout(function () { finish('no answer from the storage'); }, 3000);
  });
  // The shipped text files the loader reads before any archive (the archives' extra information),
  // asked for at once, while the program itself is still on its way.
  const early = (page.assetFiles || []).map(function (name) {
    return [name, fetchBytes('assetbundles/' + name, 3)];
  });
  // The archives the start-up loading asks for one after another, all asked for at once as soon as
  // the program is there (not before: the program's own download comes first); a transfer of one of
  // them takes what has come, or is still coming, instead of fetching it again.
  const prefetched = new Map();  // address -> promise of its bytes
  Module.preRun.push(function () {
    for (const name of page.firstArchives || []) {
      const url = 'assetbundles/' + name;
      const bytes = fetchBytes(url, 3);
      bytes.catch(function () {});
      prefetched.set(url, bytes);
    }
  });
  Module.preRun.push(function () {
    const d = globalThis.cqDebug;
    if (d) d.wasmReadyAt = performance.now();
    for (const pair of early) {
      const name = pair[0], bytes = pair[1];
      addRunDependency('cq-asset-' + name);
      bytes.then(function (b) {
        FS.writeFile('/assets/' + name, b);
      }, function (why) {
        if (page.notice) page.notice('download', why.text);
      }).finally(function () { removeRunDependency('cq-asset-' + name); });
    }
  });

  // Transfers: fetch with a few retries for an error, a server fault or a short answer.
  function fetchBytes(url, attempts) {
    return new Promise(function (resolve, reject) {
      let tried = 0;
      function attempt() {
        tried++;
        fetch(url).then(function (r) {
          if (!r.ok) throw { status: r.status, retry: r.status >= 500 };
          const declared = Number(r.headers.get('content-length') || 0);
          const encoded = r.headers.get('content-encoding');
          return r.arrayBuffer().then(function (buf) {
            if (declared && !encoded && buf.byteLength !== declared) throw { status: 0, retry: true, why: 'cut short' };
            resolve(new Uint8Array(buf));
          });
        }).catch(function (e) {
          const retry = e && e.retry !== undefined ? e.retry : true;
          if (retry && tried < attempts) setTimeout(attempt, 300 * tried);
          else reject({ status: (e && e.status) || 0,
                        text: e && e.status ? 'HTTP error ' + e.status : (e && e.why) || 'transfer failed' });
        });
      }
      attempt();
    });
  }
  const transfers = new Map();
  let nextTransfer = 1;

  // Audio: clips decoded by the browser, one gain node per channel.
  let audio = null;
  const clips = new Map();
  const voices = new Map();
  function audioContext() {
    if (!audio) {
      const A = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!A) return null;
      audio = new A();
    }
    if (audio.state === 'suspended') audio.resume();
    return audio;
  }
  // Browsers start sound only after a gesture.
  for (const type of ['touchend', 'mouseup', 'keydown'])
    window.addEventListener(type, function () { if (audio && audio.state === 'suspended') audio.resume(); });

  return {
    canvas: canvas,
    storage: storage,
    persist: persist,
    fit: fit,
    events: events,
    takeEvents: function () { return events.splice(0, events.length); },
    textWidth: function (face, size, text) {
      measurer.font = font(face, size);
      return measurer.measureText(text).width;
    },
    // [ascent, line height] of the text face at `size`.
    lineMetrics: function (face, size) {
      const key = face + ':' + size;
      let m = fontMetrics.get(key);
      if (!m) {
        measurer.font = font(face, size);
        const t = measurer.measureText('Hg\u6c49');
        const ascent = t.fontBoundingBoxAscent || size * 0.88;
        const descent = t.fontBoundingBoxDescent || size * 0.24;
        m = [ascent, ascent + descent];
        fontMetrics.set(key, m);
      }
      return m;
    },
    addPicture: function (handle, width, height, ptr, smooth) {
      const c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      const data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4).slice(), width, height);
      c.getContext('2d').putImageData(data, 0, 0);
      c.cqSmooth = smooth;
      pictures.set(handle, c);
    },
    dropPicture: function (handle) {
      pictures.delete(handle);
      for (const k of tinted.keys()) if (k.startsWith(handle + ':')) tinted.delete(k);
    },
    addRun: function (handle, face, size, text) { runs.set(handle, { text: text, font: font(face, size), face: face }); },
    dropRun: function (handle) { runs.delete(handle); },
    // One frame's primitives, 16 floats each: kind, then its fields (see WebCanvas.cpp).
    lastPaintMs: 0,
    paint: function (ptr, count) {
      const started = performance.now();
      const f = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count * 16);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      let clipped = false;
      for (let i = 0; i < count; i++) {
        const o = i * 16;
        const kind = f[o];
        if (kind === 0) {
          if (clipped) { ctx.restore(); clipped = false; }
          ctx.fillStyle = css(f[o + 1], f[o + 2], f[o + 3], 255);
          ctx.fillRect(0, 0, canvas.width, canvas.height);
        } else if (kind === 1 || kind === 2) {
          ctx.fillStyle = css(f[o + 6], f[o + 7], f[o + 8], f[o + 9]);
          if (kind === 2 && f[o + 5] > 0) {
            ctx.beginPath();
            ctx.roundRect(f[o + 1], f[o + 2], f[o + 3], f[o + 4], f[o + 5]);
            ctx.fill();
          } else {
            ctx.fillRect(f[o + 1], f[o + 2], f[o + 3], f[o + 4]);
          }
        } else if (kind === 3) {
          ctx.fillStyle = css(f[o + 9], f[o + 10], f[o + 11], f[o + 12]);
          ctx.beginPath();
          ctx.moveTo(f[o + 1], f[o + 2]);
          ctx.lineTo(f[o + 3], f[o + 4]);
          ctx.lineTo(f[o + 5], f[o + 6]);
          ctx.lineTo(f[o + 7], f[o + 8]);
          ctx.closePath();
          ctx.fill();
        } else if (kind === 4) {
          let pic = pictures.get(f[o + 1]);
          if (!pic) continue;
          const r = f[o + 11], g = f[o + 12], b = f[o + 13], a = f[o + 14];
          if (r !== 255 || g !== 255 || b !== 255) pic = tint(f[o + 1], pic, r, g, b);
          ctx.globalAlpha = a / 255;
          ctx.imageSmoothingEnabled = pic.cqSmooth !== 0;
          const deg = f[o + 10];
          if (deg !== 0) {
            const cx = f[o + 6] + f[o + 8] / 2, cy = f[o + 7] + f[o + 9] / 2;
            ctx.translate(cx, cy);
            ctx.rotate(deg * Math.PI / 180);
            ctx.drawImage(pic, f[o + 2], f[o + 3], f[o + 4], f[o + 5], -f[o + 8] / 2, -f[o + 9] / 2, f[o + 8], f[o + 9]);
            ctx.setTransform(1, 0, 0, 1, 0, 0);
          } else {
            ctx.drawImage(pic, f[o + 2], f[o + 3], f[o + 4], f[o + 5], f[o + 6], f[o + 7], f[o + 8], f[o + 9]);
          }
          ctx.globalAlpha = 1;
        } else if (kind === 5) {
          const run = runs.get(f[o + 1]);
          if (!run) continue;
          ctx.font = run.font;
          if (run.face) {
            ctx.globalAlpha = f[o + 8] / 255;
            ctx.fillStyle = '#fff';
          } else {
            ctx.fillStyle = css(f[o + 5], f[o + 6], f[o + 7], f[o + 8]);
          }
          ctx.fillText(run.text, f[o + 2], f[o + 3] + f[o + 4]);
          ctx.globalAlpha = 1;
        } else if (kind === 6) {
          if (clipped) ctx.restore();
          ctx.save();
          clipped = true;
          ctx.beginPath();
          ctx.rect(f[o + 1], f[o + 2], f[o + 3], f[o + 4]);
          ctx.clip();
        } else if (kind === 7) {
          if (clipped) { ctx.restore(); clipped = false; }
        }
      }
      if (clipped) ctx.restore();
      this.lastPaintMs = performance.now() - started;
    },
    startTransfer: function (url, arrived) {
      const id = nextTransfer++;
      const t = { error: '', bytes: new Uint8Array(0), status: 0 };
      transfers.set(id, t);
      const http = /^https?:/.test(url);
      const early = prefetched.get(url);
      prefetched.delete(url);
      (early || fetchBytes(url, 3)).then(function (bytes) {
        t.bytes = bytes;
        t.status = http ? 200 : 0;
      }, function (why) {
        t.error = why.text;
        t.status = http ? why.status : 0;
      }).then(function () { if (transfers.has(id)) arrived(id); });
      return id;
    },
    transfer: function (id) { return transfers.get(id); },
    dropTransfer: function (id) { transfers.delete(id); },
    audio: {
      ready: function () { return !!audioContext(); },
      addClip: function (handle, ptr, length) {
        const ac = audioContext();
        if (!ac) return;
        const copy = HEAPU8.slice(ptr, ptr + length).buffer;
        const entry = { buffer: null, waiting: [] };
        clips.set(handle, entry);
        ac.decodeAudioData(copy).then(function (b) {
          entry.buffer = b;
          for (const w of entry.waiting) w();
          entry.waiting = [];
        }, function () { clips.delete(handle); });
      },
      play: function (voice, handle, loop, volume) {
        const ac = audioContext();
        const clip = clips.get(handle);
        if (!ac || !clip) return;
        this.halt(voice);
        const v = { gain: ac.createGain(), source: null, started: 0, offset: 0, paused: false, clip: clip, loop: loop, ended: false };
        v.gain.gain.value = volume;
        v.gain.connect(ac.destination);
        voices.set(voice, v);
        const start = function () { if (voices.get(voice) === v && !v.paused) startVoice(ac, v, 0); };
        if (clip.buffer) start(); else clip.waiting.push(start);
      },
      halt: function (voice) {
        const v = voices.get(voice);
        if (!v) return;
        if (v.source) { v.source.onended = null; try { v.source.stop(); } catch (e) { } }
        v.gain.disconnect();
        voices.delete(voice);
      },
      pause: function (voice) {
        const v = voices.get(voice);
        if (!v || v.paused || !v.source) return;
        v.offset += audio.currentTime - v.started;
        v.paused = true;
        v.source.onended = null;
        v.source.stop();
        v.source = null;
      },
      resume: function (voice) {
        const v = voices.get(voice);
        if (!v || !v.paused) return;
        v.paused = false;
        if (v.clip.buffer) startVoice(audio, v, v.offset % v.clip.buffer.duration);
      },
      volume: function (voice, volume) { const v = voices.get(voice); if (v) v.gain.gain.value = volume; },
      playing: function (voice) { const v = voices.get(voice); return !!v && !v.ended; },
    },
  };

  function startVoice(ac, v, offset) {
    const s = ac.createBufferSource();
    s.buffer = v.clip.buffer;
    s.loop = v.loop;
    s.connect(v.gain);
    s.onended = function () { if (v.source === s) v.ended = true; };
    v.source = s;
    v.started = ac.currentTime;
    v.offset = offset;
    s.start(0, offset);
  }

  // A picture multiplied by a colour, kept per picture and colour; the least recently used go first
  // once there are many (a colour that changes every frame, a fading press tint, makes one each frame).
  function tint(handle, pic, r, g, b) {
    const key = handle + ':' + r + ',' + g + ',' + b;
    let t = tinted.get(key);
    if (t) {
      tinted.delete(key);
      tinted.set(key, t);
    } else {
      if (tinted.size >= kMaxTinted) tinted.delete(tinted.keys().next().value);
      t = document.createElement('canvas');
      t.width = pic.width;
      t.height = pic.height;
      const c = t.getContext('2d');
      c.drawImage(pic, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = css(r, g, b, 255);
      c.fillRect(0, 0, t.width, t.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(pic, 0, 0);
      t.cqSmooth = pic.cqSmooth;
      tinted.set(key, t);
    }
    return t;
  }
})();
