// Lighthouse's review of the page, served on the loopback and opened in Debian's Chromium as a
// phone opens it (Lighthouse's mobile preset): Accessibility, Best Practices and SEO must each
// score 1. The Performance score and its metrics are page_bench.js's figures, not checked here.
// Usage: node lighthouse.js PAGE_DIR   (NODE_PATH must reach lighthouse)
'use strict';

const { execFile } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { stagePage, servePage } = require('./page_server');
const { check } = require('./page_test');

const CHECKED = ['accessibility', 'best-practices', 'seo'];
const CHROMIUM_FLAGS = ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Lighthouse's report on `url` for `categories`, as its JSON result.
function lighthouse(url, categories) {
  const cli = path.join(path.dirname(require.resolve('lighthouse/package.json')), 'cli', 'index.js');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glintrow-lighthouse-'));
  const report = path.join(scratch, 'report.json');
  const args = [cli, url, '--quiet', '--output=json', `--output-path=${report}`,
    `--only-categories=${categories.join(',')}`, `--chrome-flags=${CHROMIUM_FLAGS.join(' ')}`];
  return new Promise((resolve, reject) => {
    execFile('node', args, { env: { ...process.env, CHROME_PATH: '/usr/bin/chromium' }, maxBuffer: 1 << 26 },
      (error, stdout, stderr) => {
        try {
          if (error) throw new Error(`lighthouse failed: ${stderr || error.message}`);
          resolve(JSON.parse(fs.readFileSync(report, 'utf8')));
        } catch (problem) {
          reject(problem);
        } finally {
          fs.rmSync(scratch, { recursive: true, force: true });
        }
      });
  });
}

// The audits of `category` that did not pass, with what Lighthouse said of them.
function failedAudits(result, category) {
  return result.categories[category].auditRefs
    .filter((ref) => ref.weight > 0 && result.audits[ref.id].score !== null && result.audits[ref.id].score < 1)
    .map((ref) => `${ref.id}: ${result.audits[ref.id].title}`);
}

// Lighthouse on the page's folder, served as test and benchmark serve it.
async function reviewPage(pageDir, categories) {
  const folder = stagePage(pageDir);
  const server = await servePage(folder);
  try {
    return await lighthouse(`${server.url}index.html`, categories);
  } finally {
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  const [pageDir] = process.argv.slice(2);
  const result = await reviewPage(pageDir, CHECKED);
  check(!result.runtimeError, `lighthouse: ${JSON.stringify(result.runtimeError)}`);
  const failures = [];
  for (const category of CHECKED) {
    const { score, title } = result.categories[category];
    console.log(`  ${title.padEnd(16)} ${score}`);
    if (score !== 1) failures.push(`${title} ${score}: ${failedAudits(result, category).join('; ')}`);
  }
  check(failures.length === 0, failures.join('\n'));
  console.log('PASS');
}

if (require.main === module) {
  main().catch((error) => {
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
  });
}

module.exports = { reviewPage };
