// Fills the template that make_template.py made with its data and writes the .docx: the whole
// process is what is timed. Usage: node fill.js TEMPLATE.docx DATA.json OUT.docx
const fs = require('fs');
const PizZip = require('pizzip');
const Docxtemplater = require('docxtemplater');

const [template, data, output] = process.argv.slice(2);
const doc = new Docxtemplater(new PizZip(fs.readFileSync(template)), { paragraphLoop: true, linebreaks: true });
doc.render(JSON.parse(fs.readFileSync(data, 'utf8')));
fs.writeFileSync(output, doc.getZip().generate({ type: 'nodebuffer', compression: 'DEFLATE' }));
