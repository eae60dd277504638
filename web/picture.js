'use strict';
// Draws the program's picture on the page's canvas, at the canvas's size in device pixels, sharp by the program's
// own rule (src/hosts/common/sharp_picture.h): every device pixel holding a program pixel's centre shows exactly
// that pixel, and only one straddling an edge mixes the two by how much of each it covers. The graphics processor
// does the scaling where the browser has WebGL 2, from the program's one byte a pixel and its 16 colours, so a new
// picture costs only the rows that changed; elsewhere the program scales the changed rows and the page puts them
// on a 2D canvas. Both draw only when asked, at most once an animation frame (see page.js).
window.voltPicture = (() => {
  const width = 640;
  const height = 480;
  // Taps are laid out in rows of this many texels, so that a canvas wider than a texture may be still has them.
  const tapRow = 1024;

  const vertexShader = `#version 300 es
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}`;
  // The same integer arithmetic as the program's scaler: across first, then down, each channel
  // (a * (256 - w) + b * w) / 256 rounded down.
  const fragmentShader = `#version 300 es
precision highp float;
precision highp int;
uniform highp usampler2D picture;
uniform highp usampler2D colours;
uniform highp usampler2D columns;
uniform highp usampler2D rows;
uniform int screenHeight;
out vec4 colour;
uvec2 tap(highp usampler2D taps, int i) { return texelFetch(taps, ivec2(i % ${tapRow}, i / ${tapRow}), 0).rg; }
uvec3 pixel(int x, int y) {
  uint index = texelFetch(picture, ivec2(x, y), 0).r & 15u;
  return texelFetch(colours, ivec2(int(index), 0), 0).rgb;
}
uvec3 mixed(uvec3 a, uvec3 b, uint weight) { return (a * (256u - weight) + b * weight) >> 8u; }
uvec3 across(int y, uvec2 column) {
  uvec3 a = pixel(int(column.x), y);
  return column.y == 0u ? a : mixed(a, pixel(int(column.x) + 1, y), column.y);
}
void main() {
  int x = int(gl_FragCoord.x);
  int y = screenHeight - 1 - int(gl_FragCoord.y);
  uvec2 column = tap(columns, x);
  uvec2 row = tap(rows, y);
  uvec3 top = across(int(row.x), column);
  uvec3 shown = row.y == 0u ? top : mixed(top, across(int(row.x) + 1, column), row.y);
  colour = vec4(vec3(shown) / 255.0, 1.0);
}`;

  function compile(gl, type, source) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    return gl.getShaderParameter(shader, gl.COMPILE_STATUS) ? shader : null;
  }

  function integerTexture(gl, unit, format, w, h) {
    const texture = gl.createTexture();
    gl.activeTexture(gl.TEXTURE0 + unit);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    for (const p of [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER]) gl.texParameteri(gl.TEXTURE_2D, p, gl.NEAREST);
    for (const p of [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T]) gl.texParameteri(gl.TEXTURE_2D, p, gl.CLAMP_TO_EDGE);
    gl.texStorage2D(gl.TEXTURE_2D, 1, format, w, h);
    return texture;
  }

  // Everything the graphics processor needs, on a canvas's WebGL 2 context; null where it cannot be had.
  function glSetup(canvas) {
    const gl = canvas.getContext('webgl2', {
      alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false,
      // The canvas keeps its picture between changes, so it can be read back (a copy, a test) at any time.
      preserveDrawingBuffer: true,
    });
    if (!gl) return null;
    const program = gl.createProgram();
    const vs = compile(gl, gl.VERTEX_SHADER, vertexShader);
    const fs = compile(gl, gl.FRAGMENT_SHADER, fragmentShader);
    if (!vs || !fs) return null;
    gl.attachShader(program, vs);
    gl.attachShader(program, fs);
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
    gl.useProgram(program);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    const units = { picture: 0, colours: 1, columns: 2, rows: 3 };
    for (const [name, unit] of Object.entries(units)) gl.uniform1i(gl.getUniformLocation(program, name), unit);
    return {
      gl,
      program,
      screenHeight: gl.getUniformLocation(program, 'screenHeight'),
      picture: integerTexture(gl, units.picture, gl.R8UI, width, height),
      colours: integerTexture(gl, units.colours, gl.RGBA8UI, 16, 1),
      columns: null,
      rows: null,
      units,
    };
  }

  // The taps of one axis as a texture: pairs (program pixel, weight of the next out of 256).
  function tapTexture(s, unit, old, pictureLength, screenLength) {
    const { gl } = s;
    if (old) gl.deleteTexture(old);
    const at = Module._volt_web_taps(pictureLength, screenLength) >> 1;
    const w = Math.min(screenLength, tapRow);
    const h = Math.ceil(screenLength / tapRow);
    const data = new Uint16Array(w * h * 2);
    data.set(Module.HEAPU16.subarray(at, at + screenLength * 2));
    const texture = integerTexture(gl, unit, gl.RG16UI, w, h);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, w, h, gl.RG_INTEGER, gl.UNSIGNED_SHORT, data);
    return texture;
  }

  function glRenderer(canvas) {
    // Tried on a canvas of its own first: a canvas that has given out a WebGL context can never give a 2D one.
    const probe = glSetup(document.createElement('canvas'));
    if (!probe) return null;
    probe.gl.getExtension('WEBGL_lose_context')?.loseContext();
    let s = glSetup(canvas);
    if (!s) return null;
    let size = null;
    canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());
    canvas.addEventListener('webglcontextrestored', () => {
      s = glSetup(canvas);
      const last = size;
      size = null;
      if (s && last) renderer.resize(last.width, last.height);
    });
    const renderer = {
      kind: 'webgl2',
      resize(w, h) {
        if (size && size.width === w && size.height === h) return;
        size = { width: w, height: h };
        [canvas.width, canvas.height] = [w, h];
        if (!s) return;
        s.columns = tapTexture(s, s.units.columns, s.columns, width, w);
        s.rows = tapTexture(s, s.units.rows, s.rows, height, h);
      },
      // Rows first ... last of the program's picture have changed: they go up to the graphics processor, which
      // draws the whole canvas anew from them.
      draw(first, last) {
        if (!s || !size || s.gl.isContextLost()) return false;
        const { gl } = s;
        const picture = Module._volt_web_picture();
        gl.activeTexture(gl.TEXTURE0 + s.units.picture);
        gl.bindTexture(gl.TEXTURE_2D, s.picture);
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, first, width, last - first + 1, gl.RED_INTEGER, gl.UNSIGNED_BYTE,
                         Module.HEAPU8.subarray(picture + first * width, picture + (last + 1) * width));
        const colours = Module._volt_web_colours();
        gl.activeTexture(gl.TEXTURE0 + s.units.colours);
        gl.bindTexture(gl.TEXTURE_2D, s.colours);
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 16, 1, gl.RGBA_INTEGER, gl.UNSIGNED_BYTE,
                         Module.HEAPU8.subarray(colours, colours + 64));
        gl.viewport(0, 0, size.width, size.height);
        gl.uniform1i(s.screenHeight, size.height);
        gl.drawArrays(gl.TRIANGLES, 0, 3);
        return true;
      },
    };
    return renderer;
  }

  // Without WebGL: the program scales the changed rows, and they go into the canvas through one image that lies
  // over the program's memory, so nothing is copied twice and no image is made anew for each picture.
  function canvasRenderer(canvas) {
    const context = canvas.getContext('2d', { alpha: false });
    let size = { width, height };
    let image = null;
    return {
      kind: '2d',
      resize(w, h) {
        size = { width: w, height: h };
        [canvas.width, canvas.height] = [w, h];
      },
      draw(first, last) {
        const at = Module._volt_web_scale_rows(size.width, size.height, first, last);
        const written = Module._volt_web_scaled_rows();
        if (written < 0) return false;
        const bytes = size.width * size.height * 4;
        if (!image || image.data.buffer !== Module.HEAPU8.buffer || image.data.byteOffset !== at ||
            image.width !== size.width || image.height !== size.height) {
          image = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, at, bytes), size.width, size.height);
        }
        const top = Math.floor(written / 65536);
        context.putImageData(image, 0, 0, 0, top, size.width, written % 65536 - top + 1);
        return true;
      },
    };
  }

  return {
    // The renderer for the canvas; `prefer: '2d'` skips WebGL.
    create(canvas, { prefer } = {}) {
      return (prefer !== '2d' && glRenderer(canvas)) || canvasRenderer(canvas);
    },
  };
})();
