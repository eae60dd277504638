'use strict';
// The page inside a school's learning platform (an iframe on a course page), set after the keys in its address:
// "#keys=…&tasten=aus" starts without the key bar, and the page's own remembered setting stays as it was;
// "#keys=…&sperre" is a fixed picture: the program takes no key but the link's own, the key bar is gone, and the
// buttons to save the picture and copy its link still work. page.js asks here.
window.voltEmbed = (() => {
  const asked = new URLSearchParams(location.hash.slice(1));
  const locked = asked.has('sperre');
  return { locked, keybarHidden: locked || asked.get('tasten') === 'aus' };
})();
