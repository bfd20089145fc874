#!/usr/bin/python3
"""Builds the templates of the program folder and the sample engagements.

    build.py --settings SETTINGS_TOOL --program-folder DIR [--examples DIR] [--sources TEMPLATES_DIR]

SETTINGS_TOOL prints the built-in settings (marker text, protection password) of the program,
so that the workbook template carries exactly what the program checks. The password is handed
over through a pipe and never printed.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.dirname(HERE)
sys.path[:0] = [HERE, os.path.join(SOURCES, "workbook"), os.path.join(SOURCES, "documents")]

from office import HeadlessOffice, props, file_url, prepare_formula_results  # noqa: E402

WORKBOOK = "Quvena验资.xlt"
EXAMPLE_WORKERS = max(1, min(4, (os.cpu_count() or 1) // 2))


def read_settings(tool):
    output = subprocess.run([tool], check=True, capture_output=True).stdout
    return json.loads(output.decode("utf-8"))


def store(doc, path, filter_name):
    tmp = path + ".part"
    doc.storeToURL(file_url(tmp), props(FilterName=filter_name, Overwrite=True))
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def build_workbook(office, settings, folder):
    import workbook
    doc = office.new_spreadsheet()
    try:
        workbook.Builder(office, doc).build(settings["marker"], settings["password"])
        prepare_formula_results(doc)
        store(doc, os.path.join(folder, WORKBOOK), "MS Excel 97 Vorlage/Template")
    finally:
        doc.close(True)


def build_documents(office, folder, work):
    import documents
    for name, source in documents.SOURCES:
        fodt = os.path.join(work, os.path.splitext(name)[0] + ".fodt")
        with open(fodt, "w", encoding="utf-8") as out:
            out.write(documents.to_fodt(source))
        doc = office.load(fodt)
        try:
            store(doc, os.path.join(folder, name), "MS Word 97 Vorlage")
        finally:
            doc.close(True)


def build_examples(office, settings, folder, examples_dir, shard=(0, 1)):
    sys.path.insert(0, examples_dir)
    import samples
    os.makedirs(folder, exist_ok=True)
    index, count = shard
    for sample in samples.load_all(examples_dir)[index::count]:
        doc = office.load(os.path.join(settings["program_folder"], WORKBOOK), as_template=True)
        try:
            samples.fill(office, doc, sample, settings["password"])
            prepare_formula_results(doc)
            store(doc, os.path.join(folder, sample.file_name), "MS Excel 97")
        finally:
            doc.close(True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--settings", required=True)
    parser.add_argument("--program-folder", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--examples")
    parser.add_argument("--examples-out")
    parser.add_argument("--only", choices=["workbook", "documents", "examples"], action="append")
    parser.add_argument("--shard", help="I/N: build every N-th sample from the I-th (a worker's share)")
    parser.add_argument("--workers", type=int, default=EXAMPLE_WORKERS)
    args = parser.parse_args()
    settings = read_settings(args.settings)
    settings["program_folder"] = args.program_folder
    os.makedirs(args.program_folder, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    parts = args.only or ["workbook", "documents", "examples"]
    if args.shard:
        index, count = (int(part) for part in args.shard.split("/"))
        with HeadlessOffice() as office:
            build_examples(office, settings, args.examples_out, args.examples, (index, count))
        return
    if "workbook" in parts or "documents" in parts:
        with HeadlessOffice() as office:
            if "workbook" in parts:
                build_workbook(office, settings, args.program_folder)
            if "documents" in parts:
                build_documents(office, args.program_folder, args.work)
    if "examples" in parts and args.examples:
        build_examples_in_workers(args)


def build_examples_in_workers(args):
    """Fills the samples in a few offices of their own at once: each sample is an independent
    document, and filling one cell after another over the bridge keeps one office busy for
    seconds per sample. Every worker's failure fails the build."""
    count = max(1, args.workers)
    command = [sys.executable, os.path.abspath(__file__), "--settings", args.settings,
               "--program-folder", args.program_folder, "--work", args.work,
               "--examples", args.examples, "--examples-out", args.examples_out]
    workers = [subprocess.Popen(command + ["--shard", f"{index}/{count}"]) for index in range(count)]
    failed = [worker.args[-1] for worker in workers if worker.wait() != 0]
    if failed:
        sys.exit(f"building the samples failed in worker {', '.join(failed)}")


if __name__ == "__main__":
    main()
