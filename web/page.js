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
            noLanguages: "Only this language's pictures are on this device: the others come with the internet. Until then, this language's pictures stand in for them.",
            noSliding: "The sliding puzzle's pictures come with the internet: until they are on this device, one picture stands in for them all.",
        },
        es: {
            noSave: "Pairs no puede guardar en este navegador: los récords y los ajustes duran solo hasta cerrar la página.",
            secondTab: "Pairs ya está abierto en otra pestaña o ventana. Ciérrala y vuelve a cargar esta página.",
            closed: "Pairs está cerrado. Vuelve a cargar la página para jugar otra vez.",
            failed: "Pairs no ha podido arrancar en este navegador.",
            noLanguages: "En este dispositivo solo están las imágenes de este idioma: las demás llegan con internet. Mientras tanto, las de este idioma las sustituyen.",
            noSliding: "Las imágenes del puzle deslizante llegan con internet: mientras no estén en este dispositivo, una sola imagen las sustituye a todas.",
        },
        fr: {
            noSave: "Pairs ne peut rien enregistrer dans ce navigateur : records et réglages ne durent que jusqu'à la fermeture de la page.",
            secondTab: "Pairs est déjà ouvert dans un autre onglet ou une autre fenêtre. Fermez-le, puis rechargez cette page.",
            closed: "Pairs est fermé. Rechargez la page pour rejouer.",
            failed: "Pairs n'a pas pu démarrer dans ce navigateur.",
            noLanguages: "Seules les images de cette langue sont sur cet appareil : les autres arrivent avec internet. En attendant, celles de cette langue les remplacent.",
            noSliding: "Les images du taquin arrivent avec internet : tant qu'elles ne sont pas sur cet appareil, une seule image les remplace toutes.",
        },
        de: {
            noSave: "Pairs kann in diesem Browser nichts speichern: Rekorde und Einstellungen gelten nur, bis die Seite geschlossen wird.",
            secondTab: "Pairs ist schon in einem anderen Tab oder Fenster geöffnet. Schließe es und lade diese Seite neu.",
            closed: "Pairs ist beendet. Lade die Seite neu, um wieder zu spielen.",
            failed: "Pairs konnte in diesem Browser nicht starten.",
            noLanguages: "Auf diesem Gerät sind nur die Bilder dieser Sprache: die anderen kommen mit dem Internet. Bis dahin stehen die Bilder dieser Sprache für sie.",
            noSliding: "Die Bilder des Schiebepuzzles kommen mit dem Internet: bis sie auf diesem Gerät sind, steht ein Bild für alle.",
        },
        it: {
            noSave: "Pairs non può salvare in questo browser: record e impostazioni durano solo finché la pagina resta aperta.",
            secondTab: "Pairs è già aperto in un'altra scheda o finestra. Chiudila e ricarica questa pagina.",
            closed: "Pairs è chiuso. Ricarica la pagina per giocare ancora.",
            failed: "Pairs non è riuscito ad avviarsi in questo browser.",
            noLanguages: "Su questo dispositivo ci sono solo le immagini di questa lingua: le altre arrivano con internet. Nel frattempo le sostituiscono quelle di questa lingua.",
            noSliding: "Le immagini del puzzle scorrevole arrivano con internet: finché non sono su questo dispositivo, un'unica immagine le sostituisce tutte.",
        },
        pt: {
            noSave: "O Pairs não consegue guardar neste navegador: recordes e definições duram só até fechar a página.",
            secondTab: "O Pairs já está aberto noutro separador ou janela. Feche-o e recarregue esta página.",
            closed: "O Pairs está fechado. Recarregue a página para jogar de novo.",
            failed: "O Pairs não conseguiu arrancar neste navegador.",
            noLanguages: "Neste dispositivo só estão as imagens deste idioma: as outras chegam com a internet. Até lá, as deste idioma substituem-nas.",
            noSliding: "As imagens do puzzle deslizante chegam com a internet: até estarem neste dispositivo, uma só imagem substitui-as todas.",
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
        soon: 0,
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

    // A write goes back as soon as the frame that made it is over, so that a reload or a closed
    // tab right after it finds it kept; the interval below only catches what this misses.
    function changed() {
        storage.dirty = true;
        if (storage.soon) return;
        storage.soon = setTimeout(() => {
            storage.soon = 0;
            flush();
        }, 0);
    }

    // Marks the folder changed whenever the program writes, truncates, renames or removes
    // anything inside it.
    function watchWrites() {
        const inside = (path) => typeof path === "string" && path.startsWith(dataDir + "/");
        const streamInside = (stream) => stream && inside(stream.path);
        const wrap = (name, test) => {
            const original = FS[name];
            FS[name] = function () {
                if (test.apply(null, arguments)) changed();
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

    // Pictures that pairs.data leaves out come in packs (their files filled in by the build):
    // the player's language before the game starts, the other languages when the settings
    // screen opens, the sliding pictures when the puzzles screen opens. A pack not in yet has
    // stand-ins (this language's pictures; the one sliding picture in pairs.data), so nothing
    // shows blank offline.
    const PACKS = @PACKS@;
    const slidingStandIn = "/assets/pictures/puzzle_3.png";
    const languageKey = "pairs-language";
    const knownLanguage = (code) => {
        const two = (code || "").slice(0, 2).toLowerCase();
        return words[two] ? two : null;
    };
    function storedLanguage() {
        try {
            return localStorage.getItem(languageKey);
        } catch (error) {
            return null;
        }
    }
    let gameLanguage = knownLanguage(storedLanguage()) || knownLanguage(params.get("lang")) ||
        knownLanguage(navigator.language) || "en";
    const packs = {installed: new Set(), fetching: {}};

    function fetchPack(name) {
        if (!packs.fetching[name]) {
            packs.fetching[name] = fetch(name + ".pack").then((response) => {
                if (!response.ok) throw new Error(name + ".pack: " + response.status);
                return response.arrayBuffer();
            });
            packs.fetching[name].catch(() => { delete packs.fetching[name]; });
        }
        return packs.fetching[name];
    }

    // A pack: a 4-byte header length, the header ([{path, size}]), the files' bytes.
    function install(name, buffer) {
        if (packs.installed.has(name)) return;
        const length = new DataView(buffer).getUint32(0, true);
        const files = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
        // A cut-short pack changes nothing: the stand-ins stay.
        if (files.reduce((sum, file) => sum + file.size, 4 + length) > buffer.byteLength) throw new Error(name + ".pack: cut short");
        let at = 4 + length;
        for (const file of files) {
            FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf("/")));
            if (FS.analyzePath(file.path).exists) FS.unlink(file.path);
            FS.writeFile(file.path, new Uint8Array(buffer, at, file.size));
            at += file.size;
        }
        packs.installed.add(name);
        keepOffline(name);
    }

    // Resolves true once the pack is in the file system, false when it cannot be fetched.
    function need(name) {
        if (packs.installed.has(name)) return Promise.resolve(true);
        return fetchPack(name).then((buffer) => { install(name, buffer); return true; }).catch((error) => {
            console.warn("pairs: " + error);
            delete packs.fetching[name];
            return false;
        });
    }

    function standIns(language) {
        for (const [name, files] of Object.entries(PACKS)) {
            if (packs.installed.has(name)) continue;
            for (const path of files) {
                const standIn = name === "puzzles" ? slidingStandIn : path.replace(/_[a-z]{2}\.png$/, "_" + language + ".png");
                if (!FS.analyzePath(path).exists && FS.analyzePath(standIn).exists) FS.symlink(standIn, path);
            }
        }
    }

    // Scripted runs replay exactly: every picture is there from the first frame.
    const startPacks = params.has("script") ? Object.keys(PACKS)
        : ["lang-" + gameLanguage].concat(params.get("scene") === "Sliding Puzzle" ? ["puzzles"] : []);
    for (const name of startPacks) fetchPack(name).catch(() => {});

    function loadStartPacks() {
        addRunDependency("pairs-packs");
        const first = "lang-" + gameLanguage;
        Promise.all(startPacks.map(need))
            .then(() => (packs.installed.has(first) || first === "lang-en" ? true : need("lang-en")))
            .then(() => removeRunDependency("pairs-packs"));
    }

    // Once pairs.data and the start packs are both in, before the program runs.
    function placeStandIns() {
        const shown = [...packs.installed].find((name) => name.startsWith("lang-"));
        if (shown) standIns(shown.slice("lang-".length));
    }

    // The game's screen changed: fetch what the player may pick there.
    let scene = null;
    function sceneShown(name) {
        if (name === scene) return;
        scene = name;
        const tell = (key) => say((words[gameLanguage] || text)[key]);
        if (name === "Settings") {
            const others = Object.keys(PACKS).filter((pack) => pack.startsWith("lang-"));
            Promise.all(others.map(need)).then((got) => {
                if (got.includes(false) && scene === "Settings") tell("noLanguages");
            });
        } else if (name === "Puzzles" || name === "Sliding Puzzle") {
            need("puzzles").then((got) => {
                if (!got && scene === name) tell("noSliding");
            });
        }
    }

    // The game says its language whenever it changes: the next start fetches that one first.
    function languageChosen(code) {
        gameLanguage = knownLanguage(code) || "en";
        try {
            localStorage.setItem(languageKey, gameLanguage);
        } catch (error) {
            // Without storage the browser's language comes first next time.
        }
        need("lang-" + gameLanguage);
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
    // an entry of its own on top of the history, and taking it away presses back. A reload
    // finds its entries there already (the browser keeps their state) and adds none.
    let leaving = false;
    let unloading = false;
    function watchBack() {
        const kept = history.state && history.state.pairs;
        if (kept !== "game") {
            if (kept !== "under") history.replaceState({pairs: "under"}, "");
            history.pushState({pairs: "game"}, "");
        }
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
            sceneShown(rects.scene);
            if (printRects) console.log(line);
            return;
        }
        if (line.startsWith("pairs-language ")) languageChosen(line.slice("pairs-language ".length));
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
                // The page's data folder is this player's alone, as the program asks of it.
                FS.chmod(dataDir, 0o700);
                loadStartPacks();
                if (params.has("script")) FS.writeFile("/script.txt", params.get("script"));
            },
        ],
        onRuntimeInitialized: () => {
            placeStandIns();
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
        // A worker already there stays (a new address would be a new worker, offline too).
        const there = navigator.serviceWorker.controller;
        const first = [...packs.installed].find((name) => name.startsWith("lang-"));
        const script = there ? there.scriptURL : first ? "sw.js?keep=" + first : "sw.js";
        navigator.serviceWorker.register(script).catch((error) => console.warn("pairs: no offline copy: " + error));
        for (const name of packs.installed) keepOffline(name);
    }

    // The worker keeps the packs fetched before it was there (it sees the later ones itself).
    function keepOffline(name) {
        if (!registered) return;
        navigator.serviceWorker.ready.then((registration) => {
            if (registration.active) registration.active.postMessage({keep: [name + ".pack"]});
        });
    }
})();
