'use strict';
// The printed sheet (print.css): the page's title, the picture, a lesson step's title and caption where one is open
// (#print-caption, which the lesson fills), and the link to the picture. Before printing, the program's picture goes
// into a canvas of its own at its 640 × 480 pixels, which the sheet enlarges without smoothing: the screen's canvas
// holds the picture scaled to the screen, perhaps smaller than the picture itself.
(() => {
  const sheetPicture = document.getElementById('print-picture');
  const sheetLink = document.getElementById('print-link');

  function prepareSheet() {
    if (!window.Module?.calledRun) return;
    const [width, height] = [sheetPicture.width, sheetPicture.height];
    const context = sheetPicture.getContext('2d', { alpha: false });
    const image = context.createImageData(width, height);
    const picture = Module._volt_web_picture();
    const colours = Module._volt_web_colours();
    const pixels = Module.HEAPU8.subarray(picture, picture + width * height);
    const rgba = Module.HEAPU8.subarray(colours, colours + 64);
    for (let i = 0; i < pixels.length; ++i) {
      const at = (pixels[i] & 15) * 4;
      image.data[i * 4] = rgba[at];
      image.data[i * 4 + 1] = rgba[at + 1];
      image.data[i * 4 + 2] = rgba[at + 2];
      image.data[i * 4 + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    sheetLink.textContent = window.voltLinks?.currentLink() ?? '';
  }
  window.addEventListener('beforeprint', prepareSheet);
})();
