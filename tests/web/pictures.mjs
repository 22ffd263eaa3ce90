// Compares two PNG pictures in the browser itself (a canvas decodes them: no image library is needed).
// Both are scaled to the smaller one's size; the result is the mean per-channel difference (0 to 1) and the
// share of pixels off by more than a quarter in any channel. A picture of the difference is written too.
import fs from "node:fs";
import puppeteer from "puppeteer-core";

export async function comparePictures(fileA, fileB, differenceFile) {
  const browser = await puppeteer.launch({
    executablePath: process.env.BOWLINE_CHROMIUM || "/usr/lib/chromium/chromium",
    headless: true,
    args: ["--no-sandbox"],
  });
  try {
    const page = await browser.newPage();
    const data = (f) => "data:image/png;base64," + fs.readFileSync(f).toString("base64");
    const result = await page.evaluate(async (a, b) => {
      const load = (src) => new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = () => reject(new Error("not a picture"));
        image.src = src;
      });
      const [ia, ib] = await Promise.all([load(a), load(b)]);
      const width = Math.min(ia.width, ib.width), height = Math.min(ia.height, ib.height);
      const pixels = (image) => {
        const canvas = new OffscreenCanvas(width, height);
        const g = canvas.getContext("2d");
        g.drawImage(image, 0, 0, width, height);
        return g.getImageData(0, 0, width, height).data;
      };
      const pa = pixels(ia), pb = pixels(ib);
      const canvas = new OffscreenCanvas(width, height);
      const g = canvas.getContext("2d");
      const out = g.createImageData(width, height);
      let sum = 0, off = 0;
      for (let i = 0; i < pa.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(pa[i + c] - pb[i + c]) / 255;
          sum += d;
          worst = Math.max(worst, d);
          out.data[i + c] = Math.min(255, d * 4 * 255);
        }
        out.data[i + 3] = 255;
        if (worst > 0.25) ++off;
      }
      g.putImageData(out, 0, 0);
      const blob = await canvas.convertToBlob({ type: "image/png" });
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let binary = "";
      for (let i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
      return { meanDifference: sum / ((pa.length / 4) * 3), pixelsOff: off / (pa.length / 4), width, height,
               difference: btoa(binary) };
    }, data(fileA), data(fileB));
    if (differenceFile) fs.writeFileSync(differenceFile, Buffer.from(result.difference, "base64"));
    delete result.difference;
    return result;
  } finally {
    await browser.close();
  }
}
