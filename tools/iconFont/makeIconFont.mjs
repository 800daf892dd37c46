// Builds assets/fonts/KelmIcons.ttf and its name table from @material-design-icons/svg.
// Run by tools/iconFont/make; the result is committed, so a build never needs npm.
//
// Layout: 880 icons present in both the filled and the outlined set. Code points
// 0xE800 + i hold the bold (filled) forms for i < 880 and the outline forms after them,
// so the table is gap-free. Two slots are fixed because screens draw them by number:
// 0xE92C is the phone and 0xE98B the close cross.
import { SVGIcons2SVGFontStream } from 'svgicons2svgfont';
import svg2ttf from 'svg2ttf';
import { createReadStream, readdirSync, writeFileSync, copyFileSync } from 'node:fs';
import { join } from 'node:path';

const [modules, outDir] = process.argv.slice(2);
const setDir = join(modules, '@material-design-icons', 'svg');
const firstCodePoint = 0xe800;
const iconCount = 880;
const fixedSlots = { phone: 0xe92c - firstCodePoint, close: 0xe98b - firstCodePoint };

// Icons a point of sale reaches for first; the rest of the 880 follow by name.
const preferred = `add remove delete edit search settings close check phone call home menu person
people group store storefront shopping_cart shopping_bag receipt receipt_long print qr_code
qr_code_scanner payments payment credit_card account_balance_wallet attach_money point_of_sale
restaurant restaurant_menu local_dining lunch_dining local_cafe fastfood kitchen table_bar
schedule timer alarm notifications volume_up wifi bluetooth language translate logout login
lock lock_open visibility visibility_off refresh sync arrow_back arrow_forward arrow_upward
arrow_downward chevron_left chevron_right expand_more expand_less info warning error help
star favorite share download upload camera_alt image map location_on delivery_dining
takeout_dining inventory category local_offer discount sell calendar_today event today
dashboard bar_chart pie_chart analytics list grid_view tune filter_list sort print_disabled
devices computer tablet smartphone phone_android phone_iphone router usb cloud cloud_off
`.split(/\s+/).filter(Boolean);

const names = (dir) => new Set(readdirSync(join(setDir, dir)).map((f) => f.replace(/\.svg$/, '')));
const filled = names('filled');
const outlined = names('outlined');
// A name that already says "bold" or "outline" would blur the two forms' suffixes in a search.
const common = [...filled]
  .filter((n) => outlined.has(n) && /^[a-z0-9_]+$/.test(n) && !/bold|outline/.test(n))
  .sort();

const chosen = new Set(preferred.filter((n) => common.includes(n)));
for (const n of common) {
  if (chosen.size >= iconCount) break;
  chosen.add(n);
}
const icons = [...chosen].sort();
if (icons.length !== iconCount) throw new Error(`only ${icons.length} icons`);
for (const [name, slot] of Object.entries(fixedSlots)) {
  const at = icons.indexOf(name);
  [icons[at], icons[slot]] = [icons[slot], icons[at]];
}

const entries = [
  ...icons.map((n) => ({ name: `${n}_bold`, file: join(setDir, 'filled', `${n}.svg`) })),
  ...icons.map((n) => ({ name: `${n}_outline`, file: join(setDir, 'outlined', `${n}.svg`) })),
];

const font = new SVGIcons2SVGFontStream({
  fontName: 'KelmIcons', fontHeight: 960, normalize: true, descent: 0, log: () => {},
});
const chunks = [];
font.on('data', (c) => chunks.push(String(c)));
font.on('end', () => {
  // A fixed date keeps the file the same from run to run.
  const ttf = svg2ttf(chunks.join(''), { copyright: 'Material Design icons, Apache-2.0', ts: 1735689600 });
  writeFileSync(join(outDir, 'KelmIcons.ttf'), Buffer.from(ttf.buffer));
  writeFileSync(join(outDir, 'KelmIcons.json'), JSON.stringify(entries.map((e) => e.name), null, 0) + '\n');
  copyFileSync(join(setDir, 'LICENSE'), join(outDir, 'LICENSE-KelmIcons.txt'));
});
entries.forEach((e, i) => {
  const glyph = createReadStream(e.file);
  glyph.metadata = { name: e.name, unicode: [String.fromCodePoint(firstCodePoint + i)] };
  font.write(glyph);
});
font.end();
