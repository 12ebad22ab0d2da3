// Lumora's reader of web pages, evaluated in its own script world of a page that is never
// shown. Both hooks return at once (nothing is awaited) and read the document only.
//
// window.lumoraExtract() gives { title, sections: [{ heading, text }], warnings }: the
// readable text of the page's main content cut at its headings, one line per block.
// window.lumoraPageText() gives the whole readable text of the page as one string.
(function () {
  'use strict';

  var SKIPPED = {
    SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, SVG: 1, CANVAS: 1, IFRAME: 1,
    OBJECT: 1, EMBED: 1, SELECT: 1, BUTTON: 1, INPUT: 1, TEXTAREA: 1, HEAD: 1, VIDEO: 1,
    AUDIO: 1, MAP: 1
  };
  var BLOCKS = {
    ADDRESS: 1, ARTICLE: 1, ASIDE: 1, BLOCKQUOTE: 1, DD: 1, DETAILS: 1, DIV: 1, DL: 1,
    DT: 1, FIELDSET: 1, FIGCAPTION: 1, FIGURE: 1, FOOTER: 1, FORM: 1, HEADER: 1, HR: 1,
    LI: 1, MAIN: 1, NAV: 1, OL: 1, P: 1, PRE: 1, SECTION: 1, SUMMARY: 1, TABLE: 1,
    TBODY: 1, THEAD: 1, TFOOT: 1, TR: 1, TD: 1, TH: 1, UL: 1, CAPTION: 1, BODY: 1
  };
  var HEADING = /^H[1-6]$/;

  function clean(text) {
    return String(text || '').replace(/\s+/g, ' ').trim();
  }

  function hidden(element) {
    if (element.hidden || element.getAttribute('aria-hidden') === 'true') {
      return true;
    }
    var style = window.getComputedStyle ? window.getComputedStyle(element) : null;
    return !!style && (style.display === 'none' || style.visibility === 'hidden');
  }

  // The text under root cut at headings. Walks without recursion, so a deep page cannot
  // exhaust the stack.
  function sectionsOf(root, skipNavigation, keepBareHeadings) {
    var sections = [];
    var heading = '';
    var lines = [];
    var line = '';
    function endLine() {
      var text = clean(line);
      if (text) {
        lines.push(text);
      }
      line = '';
    }
    function endSection() {
      endLine();
      if (lines.length || (keepBareHeadings && heading)) {
        sections.push({ heading: heading, text: lines.join('\n') });
      }
      lines = [];
    }
    var stack = [{ node: root, leaving: false }];
    while (stack.length) {
      var item = stack.pop();
      var node = item.node;
      if (item.leaving) {
        endLine();
        continue;
      }
      if (node.nodeType === 3) {
        line += node.data;
        continue;
      }
      if (node.nodeType !== 1) {
        continue;
      }
      var tag = node.tagName.toUpperCase();
      if (SKIPPED[tag] || hidden(node)) {
        continue;
      }
      if (skipNavigation && node !== root && (tag === 'NAV' || tag === 'FOOTER')) {
        continue;
      }
      if (HEADING.test(tag)) {
        endSection();
        heading = clean(node.textContent);
        continue;
      }
      if (tag === 'BR') {
        endLine();
        continue;
      }
      var block = !!BLOCKS[tag];
      if (block) {
        endLine();
        stack.push({ node: node, leaving: true });
      }
      for (var child = node.lastChild; child; child = child.previousSibling) {
        stack.push({ node: child, leaving: false });
      }
    }
    endSection();
    return sections;
  }

  function mainContent() {
    return document.querySelector('main, [role="main"], article') || document.body;
  }

  window.lumoraExtract = function () {
    var root = mainContent();
    var warnings = [];
    if (document.querySelector('iframe, frame')) {
      warnings.push('A página contém quadros incorporados cujo conteúdo não foi importado.');
    }
    return {
      title: clean(document.title),
      sections: root ? sectionsOf(root, true, false) : [],
      warnings: warnings
    };
  };

  window.lumoraPageText = function () {
    if (!document.body) {
      return '';
    }
    return sectionsOf(document.body, false, true).map(function (section) {
      return [section.heading, section.text].filter(Boolean).join('\n');
    }).join('\n');
  };
})();
