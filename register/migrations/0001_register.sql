-- The firm's register of report numbers and of the documents issued under them. Plain SQL that
-- SQLite and PostgreSQL read alike: no engine's own types, no generated keys (the program makes
-- the document ids), dates and times as ISO 8601 text, amounts (万元) as the decimal text the
-- workbook shows, so nothing is rounded on the way.

-- A number is taken once: the primary key is the unique (prefix, year, serial).
CREATE TABLE report_numbers (
    prefix      TEXT    NOT NULL,
    year        INTEGER NOT NULL,
    serial      INTEGER NOT NULL,
    client_name TEXT    NOT NULL,
    client_code TEXT    NOT NULL,
    taken_by    TEXT    NOT NULL,
    taken_at    TEXT    NOT NULL,
    PRIMARY KEY (prefix, year, serial)
);

-- One row per document the program made and stored (report, engagement letter, pack).
CREATE TABLE issued_documents (
    id                TEXT    NOT NULL PRIMARY KEY,
    prefix            TEXT,
    year              INTEGER,
    serial            INTEGER,
    kind              TEXT    NOT NULL,
    title             TEXT    NOT NULL,
    verification_type TEXT    NOT NULL,
    client_name       TEXT    NOT NULL,
    client_code       TEXT    NOT NULL,
    cutoff_date       TEXT    NOT NULL,
    report_date       TEXT    NOT NULL,
    registered_before TEXT    NOT NULL,
    paid_before       TEXT    NOT NULL,
    registered_after  TEXT    NOT NULL,
    paid_after        TEXT    NOT NULL,
    cpa_first         TEXT    NOT NULL,
    cpa_second        TEXT    NOT NULL,
    filing_number     TEXT    NOT NULL,
    workbook_sha256   TEXT    NOT NULL,
    issued_by         TEXT    NOT NULL,
    issued_at         TEXT    NOT NULL,
    FOREIGN KEY (prefix, year, serial) REFERENCES report_numbers (prefix, year, serial)
);
CREATE INDEX issued_documents_number ON issued_documents (prefix, year, serial);

-- The files a document was stored as, with their SHA-256 (verify looks a file up by it).
CREATE TABLE issued_files (
    document_id TEXT NOT NULL REFERENCES issued_documents (id),
    path        TEXT NOT NULL,
    sha256      TEXT NOT NULL,
    PRIMARY KEY (document_id, path)
);
CREATE INDEX issued_files_sha256 ON issued_files (sha256);
