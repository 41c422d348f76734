-- The product database as it is installed. Each project works on a copy of it.
-- A semicolon ends a statement, also within a comment or a text.

-- Every version of a component that this machine knows.
CREATE TABLE Component (
    Id TEXT NOT NULL, Version INTEGER NOT NULL, Name TEXT, Category TEXT, Content BLOB, PRIMARY KEY (Id, Version));

-- The public id of each of them, by which templates name a component.
CREATE TABLE ComponentId (
    PublicCompId TEXT NOT NULL, Id TEXT NOT NULL, Version INTEGER NOT NULL, PRIMARY KEY (Id, Version));

-- The version that documents should use.
CREATE TABLE WantedVersion (Id TEXT PRIMARY KEY, Version INTEGER NOT NULL);

INSERT INTO Component VALUES
    ('57', 1, '水泵', 'Equipment', '{"flow": 25}'),
    ('58', 1, '阀门', 'Valve', '{"diameter": 100}'),
    ('59', 1, '弯头', 'Fitting', '{"angle": 90}');
INSERT INTO ComponentId VALUES ('1001', '57', 1), ('1002', '58', 1), ('1003', '59', 1);
INSERT INTO WantedVersion SELECT Id, Version FROM Component;
