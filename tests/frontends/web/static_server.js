// A plain static file server on 127.0.0.1 for the built site, as any web host would serve
// it: files by path, the usual types, nothing else. Sites are served from sub-paths
// (`sites` maps each to its folder; `url` is the first one's address), as on a host that
// keeps several games or copies of one; anything asked for outside them is answered 404
// and kept in `strays`, since a site must name its files relatively.

import {createReadStream, promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.mp3': 'audio/mpeg',
};

export async function serve(sites) {
  const strays = [];
  const bases = Object.keys(sites);
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const base = bases.find((b) => url.pathname.startsWith(b));
    const root = sites[base];
    if (!base) {
      strays.push(url.pathname);
      response.writeHead(404).end();
      return;
    }
    let file = path.join(root, decodeURIComponent(url.pathname.slice(base.length)));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
      await fs.access(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(
        200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}${bases[0]}`,
    origin: `http://127.0.0.1:${server.address().port}`,
    strays,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
