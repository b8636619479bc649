// The page around the game: its storage, the back gesture, sound, the service worker, and the
// lines its tests read (see the README's "In a browser").
"use strict";

(function () {
    const params = new URLSearchParams(location.search);
    const canvas = document.getElementById("canvas");
    const notice = document.getElementById("notice");
    const root = document.documentElement;
    const dataDir = "/data";
    const flushMs = 500;

    // The page's own few words, in the game's languages.
    const words = {
        en: {
            noSave: "Pairs cannot save in this browser: records and settings last only until the page is closed.",
            secondTab: "Pairs is already open in another tab or window. Close it, then reload this page.",
            closed: "Pairs is closed. Reload the page to play again.",
            failed: "Pairs could not start in this browser.",
        },
        es: {
            noSave: "Pairs no puede guardar en este navegador: los récords y los ajustes duran solo hasta cerrar la página.",
            secondTab: "Pairs ya está abierto en otra pestaña o ventana. Ciérrala y vuelve a cargar esta página.",
            closed: "Pairs está cerrado. Vuelve a cargar la página para jugar otra vez.",
            failed: "Pairs no ha podido arrancar en este navegador.",
        },
        fr: {
            noSave: "Pairs ne peut rien enregistrer dans ce navigateur : records et réglages ne durent que jusqu'à la fermeture de la page.",
            secondTab: "Pairs est déjà ouvert dans un autre onglet ou une autre fenêtre. Fermez-le, puis rechargez cette page.",
            closed: "Pairs est fermé. Rechargez la page pour rejouer.",
            failed: "Pairs n'a pas pu démarrer dans ce navigateur.",
        },
        de: {
            noSave: "Pairs kann in diesem Browser nichts speichern: Rekorde und Einstellungen gelten nur, bis die Seite geschlossen wird.",
            secondTab: "Pairs ist schon in einem anderen Tab oder Fenster geöffnet. Schließe es und lade diese Seite neu.",
            closed: "Pairs ist beendet. Lade die Seite neu, um wieder zu spielen.",
            failed: "Pairs konnte in diesem Browser nicht starten.",
        },
        it: {
            noSave: "Pairs non può salvare in questo browser: record e impostazioni durano solo finché la pagina resta aperta.",
            secondTab: "Pairs è già aperto in un'altra scheda o finestra. Chiudila e ricarica questa pagina.",
            closed: "Pairs è chiuso. Ricarica la pagina per giocare ancora.",
            failed: "Pairs non è riuscito ad avviarsi in questo browser.",
        },
        pt: {
            noSave: "O Pairs não consegue guardar neste navegador: recordes e definições duram só até fechar a página.",
            secondTab: "O Pairs já está aberto noutro separador ou janela. Feche-o e recarregue esta página.",
            closed: "O Pairs está fechado. Recarregue a página para jogar de novo.",
            failed: "O Pairs não conseguiu arrancar neste navegador.",
        },
    };
    const language = (params.get("lang") || navigator.language || "en").slice(0, 2).toLowerCase();
    const text = words[language] || words.en;

    function setState(state) {
        root.dataset.pairs = state;
    }
    setState("loading");

    function say(text, whole) {
        notice.textContent = text;
        notice.classList.toggle("whole", !!whole);
        notice.hidden = false;
        if (!whole) setTimeout(() => { notice.hidden = true; }, 6000);
    }

    // Storage: the game's data folder on IndexedDB. Every change is written back within a
    // second, and at once when the page is hidden or closed.
    const storage = {
        kept: false,
        dirty: false,
        syncing: false,
        again: false,
        toldRefused: false,
    };

    function refuseStorage(reason) {
        storage.kept = false;
        console.log("pairs-storage refused " + reason);
        if (storage.toldRefused) return;
        storage.toldRefused = true;
        say(text.noSave);
    }

    function flush() {
        if (!storage.kept || !storage.dirty) return;
        if (storage.syncing) {
            storage.again = true;
            return;
        }
        storage.dirty = false;
        storage.syncing = true;
        FS.syncfs(false, (error) => {
            storage.syncing = false;
            if (error) {
                refuseStorage("write " + error);
                return;
            }
            console.log("pairs-saved");
            if (storage.again) {
                storage.again = false;
                flush();
            }
        });
    }

    // Marks the folder changed whenever the program writes, truncates, renames or removes
    // anything inside it.
    function watchWrites() {
        const inside = (path) => typeof path === "string" && path.startsWith(dataDir + "/");
        const streamInside = (stream) => stream && inside(stream.path);
        const wrap = (name, test) => {
            const original = FS[name];
            FS[name] = function () {
                if (test.apply(null, arguments)) storage.dirty = true;
                return original.apply(this, arguments);
            };
        };
        wrap("write", streamInside);
        wrap("ftruncate", (fd) => { const s = FS.getStream(fd); return streamInside(s); });
        wrap("truncate", (path) => inside(typeof path === "string" ? path : ""));
        wrap("unlink", inside);
        wrap("rename", (from, to) => inside(from) || inside(to));
        wrap("rmdir", inside);
        wrap("mkdir", inside);
        setInterval(flush, flushMs);
        // Hidden may be the last the page sees of the player: write everything back.
        const now = () => { storage.dirty = storage.kept; flush(); };
        document.addEventListener("visibilitychange", () => {
            if (document.visibilityState === "hidden") now();
        });
        window.addEventListener("pagehide", now);
        // A navigation away has begun: the game's end is no reason to go back in history.
        window.addEventListener("beforeunload", () => { unloading = true; });
    }

    function mountStorage() {
        FS.mkdir(dataDir);
        if (params.get("storage") === "refuse") {
            refuseStorage("asked by the address");
            return;
        }
        if (typeof indexedDB === "undefined" || !indexedDB) {
            refuseStorage("no IndexedDB");
            return;
        }
        try {
            FS.mount(IDBFS, {}, dataDir);
        } catch (error) {
            refuseStorage("mount " + error);
            return;
        }
        addRunDependency("pairs-storage");
        FS.syncfs(true, (error) => {
            if (error) {
                refuseStorage("read " + error);
            } else {
                storage.kept = true;
                // Asks the browser not to clear the data under storage pressure.
                if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
            }
            removeRunDependency("pairs-storage");
        });
    }

    // The program's command line, from the address: the same options as the desktop build.
    function programArguments() {
        // WebGL draws at the screen's own pixel ratio; the software renderer would not.
        const args = ["--data-dir", dataDir, "--renderer", "accelerated"];
        const pass = {seed: "--seed", scene: "--scene", lang: "--system-language"};
        for (const [key, flag] of Object.entries(pass)) {
            if (params.has(key)) args.push(flag, params.get(key));
        }
        if (params.has("script")) args.push("--script", "/script.txt");
        // The debug log's every line, info too, onto the console.
        if (params.get("log") === "1") args.push("--log", "/dev/stdout");
        return args;
    }

    // The browser's back (and Android's back gesture) is the game's back key: the page keeps
    // an entry of its own on top of the history, and taking it away presses back.
    let leaving = false;
    let unloading = false;
    function watchBack() {
        history.replaceState({pairs: "under"}, "");
        history.pushState({pairs: "game"}, "");
        window.addEventListener("popstate", (event) => {
            if (leaving || !event.state || event.state.pairs !== "under") return;
            history.pushState({pairs: "game"}, "");
            console.log("pairs-back");
            if (Module._pairs_back) Module._pairs_back();
        });
    }

    // The game ended (back on the menu, or quit): leave the page as an app closes.
    function leave() {
        leaving = true;
        console.log("pairs-leave");
        storage.dirty = storage.kept;
        flush();
        say(text.closed, true);
        setState("ended");
        if (unloading) return;
        history.go(-2);
        // Installed on the home screen there is no page to go back to: the app closes.
        if (window.matchMedia && matchMedia("(display-mode: standalone)").matches) window.close();
    }

    // Browsers keep sound off until the player touches the page.
    function unlockSound() {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        if (context && context.state === "suspended") context.resume();
    }
    for (const type of ["pointerdown", "touchend", "keydown"])
        window.addEventListener(type, unlockSound, {capture: true, passive: true});

    // A still screen stops asking for frames; anything that may change it wakes the game.
    const wake = () => {
        if (Module._pairs_wake) Module._pairs_wake();
    };
    for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart",
        "touchmove", "touchend", "touchcancel", "mousedown", "mousemove", "mouseup", "wheel",
        "keydown", "keyup", "resize", "orientationchange", "focus", "blur"])
        window.addEventListener(type, wake, {capture: true, passive: true});
    document.addEventListener("visibilitychange", wake);
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());

    // What a driving test reads: where the elements are, the pictures of scripted frames.
    const printRects = params.get("rects") === "1";
    let rects = null;
    window.pairsRects = () => rects;
    window.pairsScreenshots = {};

    function hear(line) {
        if (line.startsWith("pairs-rects ")) {
            rects = JSON.parse(line.slice("pairs-rects ".length));
            if (printRects) console.log(line);
            return;
        }
        if (line.startsWith("pairs-screenshot ")) {
            // Right after the frame was drawn, before the browser shows and clears it.
            window.pairsScreenshots[line.slice("pairs-screenshot ".length)] = canvas.toDataURL("image/png");
        } else if (line === "pairs-first-frame") {
            line += " " + Math.round(performance.now());
            setState("drawn");
            registerWorker();
        } else if (line.startsWith("pairs-exit ")) {
            // The game stopped before it played (its reason is on the console).
            say(text.failed, true);
            setState("failed");
        } else if (line === "pairs-end") {
            console.log(line);
            leave();
            return;
        }
        console.log(line);
    }

    window.Module = {
        canvas: canvas,
        arguments: programArguments(),
        print: (text) => console.log(text),
        printErr: (text) => (/^error/i.test(text) ? console.error : console.warn)(text),
        preRun: [
            () => {
                mountStorage();
                if (params.has("script")) FS.writeFile("/script.txt", params.get("script"));
            },
        ],
        onRuntimeInitialized: () => {
            watchWrites();
            setState("ready");
            console.log("pairs-ready");
        },
        pairsHear: hear,
        onAbort: (what) => {
            console.error("pairs-abort " + what);
            say(text.failed, true);
            setState("failed");
        },
    };

    function start() {
        watchBack();
        const script = document.createElement("script");
        script.src = "pairs.js";
        document.body.appendChild(script);
    }

    // One tab plays on the stored data at a time, as one process does on the desktop.
    function refuseSecondTab() {
        console.log("pairs-refused " + text.secondTab);
        say(text.secondTab, true);
        setState("refused");
    }
    // A reload's new page may ask before the old one has let go: it waits a moment.
    if (navigator.locks && navigator.locks.request && typeof AbortController !== "undefined") {
        const wait = new AbortController();
        const timer = setTimeout(() => wait.abort(), 1500);
        navigator.locks
            .request("pairs-data", {signal: wait.signal}, () => {
                clearTimeout(timer);
                start();
                return new Promise(() => {});
            })
            .catch((error) => {
                if (error && error.name === "AbortError") refuseSecondTab();
                else start();
            });
    } else {
        start();
    }

    // The offline copy is made once the game is on screen: by then every file is in the
    // browser's cache, and the worker's copy of them costs no second download.
    let registered = false;
    function registerWorker() {
        if (registered || !("serviceWorker" in navigator) || location.protocol === "file:") return;
        registered = true;
        navigator.serviceWorker.register("sw.js").catch((error) => console.warn("pairs: no offline copy: " + error));
    }
})();
