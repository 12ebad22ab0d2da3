// The player of the portable HTML page: scales the 1280 × 720 canvas to the window, moves
// between slides with the keys and the navigation dots, reveals list items one by one (with
// the pictures placed over them) on slides marked data-build="true", plays each slide's
// transition for its duration (at once when the reader asks for reduced motion), starts and
// stops media as their options ask, and gives a video frame its address only while its
// slide is shown.
(function () {
  "use strict";

  var canvas = document.getElementById("canvas");
  if (!canvas) {
    return;
  }
  var slides = Array.prototype.slice.call(canvas.querySelectorAll("section.slide"));
  if (slides.length === 0) {
    return;
  }
  var reducedMotion = window.matchMedia
    ? window.matchMedia("(prefers-reduced-motion: reduce)")
    : { matches: false };

  function readJSON(text) {
    try {
      var value = JSON.parse(text || "{}");
      return value && typeof value === "object" ? value : {};
    } catch (error) {
      return {};
    }
  }

  function fit() {
    var scale = Math.min(window.innerWidth / 1280, window.innerHeight / 720);
    if (!isFinite(scale) || scale <= 0) {
      scale = 1;
    }
    document.documentElement.style.setProperty("--scale", String(scale));
  }

  // Build steps: the list items of a building slide, in document order.
  function buildItems(slide) {
    if (slide.getAttribute("data-build") !== "true") {
      return [];
    }
    return Array.prototype.slice.call(slide.querySelectorAll(".flow > ul li, .flow > ol li"));
  }

  var current = slides.findIndex(function (slide) {
    return slide.classList.contains("active");
  });
  if (current < 0) {
    current = 0;
  }
  var step = 0;

  // A picture placed over a list item's text names the item's place among them and waits
  // with it.
  function setStep(slide, count) {
    buildItems(slide).forEach(function (item, index) {
      item.classList.toggle("build-pending", index >= count);
    });
    var pictures = slide.querySelectorAll(".flow > [data-build-item]");
    Array.prototype.forEach.call(pictures, function (picture) {
      var item = Number(picture.getAttribute("data-build-item"));
      picture.classList.toggle("build-pending", item >= count);
    });
  }

  function mediaOf(slide) {
    return Array.prototype.slice.call(slide.querySelectorAll(".deck-media"));
  }

  function enterMedia(slide) {
    mediaOf(slide).forEach(function (wrapper) {
      var options = readJSON(wrapper.getAttribute("data-options"));
      var frame = wrapper.querySelector("iframe[data-src]");
      if (frame) {
        frame.setAttribute("src", frame.getAttribute("data-src"));
      }
      var player = wrapper.querySelector("video, audio");
      if (player) {
        player.muted = options.mute === true;
        player.loop = options.loop === true;
        if (options.autoplay === true) {
          try {
            player.currentTime = 0;
          } catch (error) {
            // A clip that has not loaded yet starts from its beginning anyway.
          }
          var playing = player.play();
          if (playing && typeof playing.catch === "function") {
            playing.catch(function () {});
          }
        }
      }
    });
  }

  function leaveMedia(slide) {
    mediaOf(slide).forEach(function (wrapper) {
      var frame = wrapper.querySelector("iframe[data-src]");
      if (frame) {
        frame.removeAttribute("src");
      }
      var player = wrapper.querySelector("video, audio");
      if (player) {
        player.pause();
      }
    });
  }

  function updateDots() {
    var id = slides[current].getAttribute("data-id");
    slides.forEach(function (slide) {
      Array.prototype.forEach.call(slide.querySelectorAll(".dots button"), function (button) {
        button.classList.toggle("active", button.getAttribute("data-target") === id);
      });
    });
  }

  var transitionNames = ["none", "phosphor", "glitch", "shutdown", "interlace", "snow", "terminal", "fade"];

  function show(index, revealAll) {
    if (index < 0 || index >= slides.length) {
      return;
    }
    var previous = slides[current];
    var next = slides[index];
    if (previous !== next) {
      leaveMedia(previous);
      previous.classList.remove("active", "entering");
    }
    transitionNames.forEach(function (name) {
      next.classList.remove("transition-" + name);
    });
    next.classList.remove("entering");
    var transition = readJSON(next.getAttribute("data-transition"));
    var type = transitionNames.indexOf(transition.type) >= 0 ? transition.type : "none";
    var duration = typeof transition.duration === "number" && transition.duration > 0 ? transition.duration : 0;
    if (previous !== next && type !== "none" && duration > 0 && !reducedMotion.matches) {
      next.style.setProperty("--transition-duration", duration + "s");
      void next.offsetWidth;
      next.classList.add("entering", "transition-" + type);
    }
    current = index;
    step = revealAll ? buildItems(next).length : 0;
    setStep(next, step);
    next.classList.add("active");
    updateDots();
    if (previous !== next) {
      enterMedia(next);
    }
  }

  function forward() {
    var items = buildItems(slides[current]);
    if (step < items.length) {
      step += 1;
      setStep(slides[current], step);
      return;
    }
    show(current + 1, false);
  }

  function backward() {
    if (step > 0 && buildItems(slides[current]).length > 0) {
      step -= 1;
      setStep(slides[current], step);
      return;
    }
    show(current - 1, true);
  }

  function indexOfTarget(target) {
    return slides.findIndex(function (slide) {
      return slide.getAttribute("data-id") === target;
    });
  }

  document.addEventListener("keydown", function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    switch (event.key) {
      case "ArrowRight":
      case "ArrowDown":
      case "PageDown":
      case " ":
      case "Enter":
        forward();
        break;
      case "ArrowLeft":
      case "ArrowUp":
      case "PageUp":
      case "Backspace":
        backward();
        break;
      case "Home":
        show(0, false);
        break;
      case "End":
        show(slides.length - 1, true);
        break;
      default:
        return;
    }
    event.preventDefault();
  });

  canvas.addEventListener("click", function (event) {
    var button = event.target.closest ? event.target.closest(".dots button[data-target]") : null;
    if (!button) {
      return;
    }
    var index = indexOfTarget(button.getAttribute("data-target"));
    if (index >= 0) {
      show(index, false);
    }
  });

  // A clip marked autoadvance moves on when it ends.
  slides.forEach(function (slide, index) {
    mediaOf(slide).forEach(function (wrapper) {
      var options = readJSON(wrapper.getAttribute("data-options"));
      var player = wrapper.querySelector("video, audio");
      if (player && options.autoadvance === true) {
        player.addEventListener("ended", function () {
          if (index === current) {
            show(current + 1, false);
          }
        });
      }
    });
  });

  window.addEventListener("resize", fit);
  fit();
  slides.forEach(function (slide, index) {
    slide.classList.toggle("active", index === current);
    if (index !== current) {
      leaveMedia(slide);
    }
  });
  setStep(slides[current], 0);
  updateDots();
  enterMedia(slides[current]);
})();
