#include "Sql.h"

namespace rox::sql {

// Lists of rights are joined by commas. "content" names a row of contents, and so a file, whose digest
// (disk::Digest) is empty for a content from before digests were recorded. An item's author is the user
// who wrote that version through the client, and empty for one that was filled in or came from before
// authors were recorded. The order of creation is that of the rowids. A set's and a content's serial is its
// place in the store's own order (store_order, whose numbers never come again), and empty for those stored
// before it was recorded. A permission's grant and a work unit's tie to a building carry a random token
// that names that very grant or tie. What a client made as a step of its owed work carries the key that
// the client chose for it before it asked (made_key; a grant's and a tie's token is that key), and a group
// and a project also the user who made them: the client takes back only what is under its key.
const char Schema[] = R"(
CREATE TABLE users (
    id TEXT PRIMARY KEY, account TEXT NOT NULL UNIQUE, name TEXT, type INTEGER, enterprise_allowed INTEGER,
    rights TEXT, project_limit INTEGER, storage_bytes INTEGER, salt BLOB, iterations INTEGER, password_hash BLOB);
CREATE TABLE sessions (token_hash BLOB PRIMARY KEY, user TEXT REFERENCES users, expires INTEGER);
CREATE TABLE withhold_rule (id INTEGER PRIMARY KEY, maintenance INTEGER, minimum_version TEXT, notice TEXT);
CREATE TABLE feedback (user TEXT REFERENCES users, text TEXT, contact TEXT, created INTEGER);
CREATE TABLE contents (
    id TEXT PRIMARY KEY, owner TEXT REFERENCES users, size INTEGER, created INTEGER, digest TEXT, serial INTEGER);
CREATE INDEX contents_by_owner ON contents (owner);

CREATE TABLE projects (
    id TEXT PRIMARY KEY, name TEXT, owner TEXT REFERENCES users, sample INTEGER,
    building_list_version INTEGER DEFAULT 0, made_key TEXT, maker TEXT);
CREATE TABLE members (
    project TEXT REFERENCES projects ON DELETE CASCADE, user TEXT REFERENCES users, rights TEXT, made_key TEXT,
    PRIMARY KEY (project, user));
CREATE TABLE teams (
    id TEXT PRIMARY KEY, project TEXT REFERENCES projects ON DELETE CASCADE, name TEXT, made_key TEXT, maker TEXT);
CREATE TABLE buildings (id TEXT PRIMARY KEY, project TEXT REFERENCES projects ON DELETE CASCADE, made_key TEXT);
CREATE TABLE items (
    building TEXT REFERENCES buildings ON DELETE CASCADE, type INTEGER, version INTEGER, text TEXT, modifier TEXT,
    created INTEGER, author TEXT, serial INTEGER, made_key TEXT, PRIMARY KEY (building, type, version));
CREATE INDEX items_by_serial ON items (serial);
CREATE INDEX items_by_key ON items (made_key) WHERE made_key IS NOT NULL;
CREATE TABLE store_order (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE fonts (
    id TEXT PRIMARY KEY, project TEXT REFERENCES projects ON DELETE CASCADE, name TEXT,
    content TEXT REFERENCES contents, UNIQUE (project, name));
CREATE TABLE components (
    project TEXT REFERENCES projects ON DELETE CASCADE, id TEXT, version INTEGER, public_id TEXT, name TEXT,
    category TEXT, text TEXT, made_key TEXT, PRIMARY KEY (project, id, version));
CREATE TABLE settings (
    project TEXT REFERENCES projects ON DELETE CASCADE, version INTEGER, text TEXT, made_key TEXT,
    PRIMARY KEY (project, version));
CREATE TABLE templates (
    id TEXT PRIMARY KEY, project TEXT REFERENCES projects ON DELETE CASCADE, name TEXT,
    content TEXT REFERENCES contents, UNIQUE (project, name));

CREATE TABLE datasets (
    id TEXT PRIMARY KEY, project TEXT REFERENCES projects ON DELETE CASCADE,
    team TEXT REFERENCES teams ON DELETE CASCADE, name TEXT, description TEXT, specialty TEXT, template TEXT,
    owner TEXT REFERENCES users, created INTEGER, made_key TEXT);
CREATE INDEX datasets_by_key ON datasets (made_key) WHERE made_key IS NOT NULL;
CREATE TABLE dataset_buildings (
    dataset TEXT REFERENCES datasets ON DELETE CASCADE, building TEXT REFERENCES buildings ON DELETE CASCADE,
    token TEXT, PRIMARY KEY (dataset, building));
CREATE TABLE versions (
    dataset TEXT REFERENCES datasets ON DELETE CASCADE, version INTEGER, content TEXT REFERENCES contents,
    published INTEGER, mvd_option INTEGER, note TEXT, config_references TEXT, link_views TEXT, element_filter TEXT,
    app_version TEXT, PRIMARY KEY (dataset, version));
CREATE TABLE permissions (
    dataset TEXT PRIMARY KEY REFERENCES datasets ON DELETE CASCADE, user TEXT REFERENCES users, instance TEXT,
    grant_token TEXT);
CREATE VIEW described_datasets AS SELECT d.*, d.rowid AS position,
    (SELECT IFNULL(MAX(version), 0) FROM versions WHERE dataset = d.id) AS version,
    EXISTS (SELECT 1 FROM versions WHERE dataset = d.id AND published) AS published FROM datasets d;

CREATE TABLE folders (id TEXT PRIMARY KEY, project TEXT REFERENCES projects ON DELETE CASCADE, name TEXT);
CREATE TABLE files (
    id TEXT PRIMARY KEY, folder TEXT REFERENCES folders ON DELETE CASCADE, name TEXT, UNIQUE (folder, name));
CREATE TABLE file_versions (
    file TEXT REFERENCES files ON DELETE CASCADE, version INTEGER, content TEXT REFERENCES contents,
    PRIMARY KEY (file, version));
CREATE TABLE file_relations (
    file TEXT, version INTEGER, dataset TEXT REFERENCES datasets ON DELETE CASCADE, dataset_version INTEGER,
    PRIMARY KEY (file, version, dataset), FOREIGN KEY (file, version) REFERENCES file_versions ON DELETE CASCADE);
CREATE TABLE pictures (content TEXT PRIMARY KEY REFERENCES contents);
CREATE TABLE issues (
    id INTEGER PRIMARY KEY AUTOINCREMENT, dataset TEXT REFERENCES datasets ON DELETE CASCADE, title TEXT,
    description TEXT, author TEXT REFERENCES users, screenshot TEXT, location TEXT, created INTEGER)
)";

const char* const Upgrades[SchemaVersion - 1] = {
    "ALTER TABLE contents ADD COLUMN digest TEXT",
    "ALTER TABLE items ADD COLUMN author TEXT",
    "ALTER TABLE items ADD COLUMN serial INTEGER; CREATE INDEX items_by_serial ON items (serial);"
    "CREATE TABLE store_order (id INTEGER PRIMARY KEY AUTOINCREMENT); ALTER TABLE contents ADD COLUMN serial INTEGER;"
    "ALTER TABLE dataset_buildings ADD COLUMN token TEXT; ALTER TABLE permissions ADD COLUMN grant_token TEXT;"
    "UPDATE permissions SET grant_token = lower(hex(randomblob(16)))",
    "ALTER TABLE projects ADD COLUMN made_key TEXT; ALTER TABLE projects ADD COLUMN maker TEXT;"
    "ALTER TABLE members ADD COLUMN made_key TEXT; ALTER TABLE teams ADD COLUMN made_key TEXT;"
    "ALTER TABLE teams ADD COLUMN maker TEXT; ALTER TABLE buildings ADD COLUMN made_key TEXT;"
    "ALTER TABLE items ADD COLUMN made_key TEXT; ALTER TABLE components ADD COLUMN made_key TEXT;"
    "ALTER TABLE settings ADD COLUMN made_key TEXT; ALTER TABLE datasets ADD COLUMN made_key TEXT;"
    "CREATE INDEX items_by_key ON items (made_key) WHERE made_key IS NOT NULL;"
    "CREATE INDEX datasets_by_key ON datasets (made_key) WHERE made_key IS NOT NULL",
};

} // namespace rox::sql
