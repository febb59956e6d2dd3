-- The catalogue that missions refer to. Plotar reads and writes its rows but never changes its
-- shape. Text columns compare and sort without regard to case; yes/no columns hold 0 and 1.

CREATE TABLE Aircraft (
    AcID INTEGER PRIMARY KEY CHECK (AcID BETWEEN 1 AND 3999),  -- type ids from 4000 are ground types
    ShortName TEXT COLLATE NOCASE DEFAULT '',    -- folder name under the game's Aircraft folder
    LongName TEXT COLLATE NOCASE DEFAULT '',     -- the title= value of its aircraft.cfg
    Family INTEGER DEFAULT 1,                    -- tblFamily
    Allegiance INTEGER DEFAULT 1,                -- tblAllegiance
    Gun INTEGER DEFAULT 0,                       -- machine-gun rounds
    Cannon INTEGER DEFAULT 0,                    -- cannon rounds
    Rockets INTEGER DEFAULT 0,                   -- rockets carried
    Bombs INTEGER DEFAULT 0,                     -- bomb load in pounds
    Add2Combo INTEGER NOT NULL DEFAULT 1 CHECK (Add2Combo IN (0, 1))
);

-- One row per runway; the airfield lists show Name and keep RwyID as the item datum.
CREATE TABLE Airfields (
    Recnum INTEGER NOT NULL UNIQUE,              -- 1 to n without gaps in the order of Name
    RwyID INTEGER PRIMARY KEY,
    RwyLat REAL NOT NULL,                        -- degrees, north positive
    RwyLon REAL NOT NULL,                        -- degrees, east positive
    TypeID INTEGER NOT NULL DEFAULT 1,           -- 1 grass, 2 hard surface
    Elevation INTEGER NOT NULL DEFAULT 0,        -- feet above sea level
    ROT REAL NOT NULL DEFAULT 0,                 -- runway heading, degrees true
    Name TEXT COLLATE NOCASE NOT NULL,
    Units INTEGER NOT NULL DEFAULT 2             -- aircraft that take off side by side
);

CREATE TABLE Maps (
    Recnum INTEGER PRIMARY KEY,                  -- position in the briefing-map list + 1
    Name TEXT COLLATE NOCASE NOT NULL UNIQUE,
    Top REAL NOT NULL,                           -- latitude of the top edge
    "Left" REAL NOT NULL,                        -- longitude of the bottom left corner, west positive
    Bottom REAL NOT NULL,                        -- latitude of the bottom edge
    "Right" REAL NOT NULL                        -- longitude of the bottom right corner, west positive
);

-- Ground layouts. An id of 10000 or more would read as an airfield-bound layout in the window's
-- list data, so ids stay below it.
CREATE TABLE GrndNames (
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN 1 AND 9999),
    LayoutName TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    UnitTotal INTEGER NOT NULL DEFAULT 0,        -- sum of the UnitType codes of its units
    IsDefault INTEGER NOT NULL DEFAULT 0 CHECK (IsDefault IN (0, 1)),
    GUType INTEGER NOT NULL DEFAULT 1            -- 1 landscape, 2 airfield
);

-- The units of the layouts. UnitKey identifies a single unit and gives a layout's units one fixed
-- order; it stands last so that the named fields keep their positions in SELECT *.
CREATE TABLE GrndTypes (
    ID INTEGER NOT NULL,                         -- GrndNames.ID
    UnitType INTEGER NOT NULL,                   -- Stationary.UnitType
    Points INTEGER NOT NULL DEFAULT 0,
    Heading REAL NOT NULL DEFAULT 0,             -- degrees
    XOffset REAL NOT NULL DEFAULT 0,             -- north of the layout centre, sixtieths of a degree
    YOffset REAL NOT NULL DEFAULT 0,             -- east of the layout centre, sixtieths of a degree
    DamageID INTEGER NOT NULL DEFAULT 0,         -- tblDamage
    UnitKey INTEGER PRIMARY KEY
);
CREATE INDEX GrndTypesByLayout ON GrndTypes (ID, UnitKey);
CREATE INDEX GrndTypesByType ON GrndTypes (UnitType, ID, UnitKey);

-- A layout's units go with it, so an id handed out again never brings back old units. A trigger
-- rather than a foreign key: it holds on every connection without a pragma.
CREATE TRIGGER GrndNamesDeleteUnits AFTER DELETE ON GrndNames
BEGIN
    DELETE FROM GrndTypes WHERE ID = OLD.ID;
END;

CREATE TABLE Stationary (
    FullName TEXT COLLATE NOCASE NOT NULL,       -- the name shown and written as a unit's name
    UnitType INTEGER PRIMARY KEY CHECK (UnitType >= 4000),
    StationaryName TEXT COLLATE NOCASE NOT NULL, -- the game's name for the object type
    Allegiance INTEGER NOT NULL DEFAULT 0        -- 0 neutral, else as tblAllegiance
);

CREATE TABLE tblDamage (
    DamageID INTEGER PRIMARY KEY,
    Damage TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE frmNames (
    frmID INTEGER PRIMARY KEY,
    TotalUnits INTEGER NOT NULL
);

-- Unit positions of the formation patterns, in metres from the leader: x to the right, y ahead,
-- z up. frmPos numbers a pattern's positions from 0 and fixes their order.
CREATE TABLE frmPatterns (
    frmID INTEGER NOT NULL,
    frmX REAL NOT NULL DEFAULT 0,
    frmY REAL NOT NULL DEFAULT 0,
    frmZ REAL NOT NULL DEFAULT 0,
    frmPos INTEGER NOT NULL,
    PRIMARY KEY (frmID, frmPos)
) WITHOUT ROWID;

CREATE TABLE tblFamily (
    UnitRole TEXT COLLATE NOCASE NOT NULL,
    Family INTEGER PRIMARY KEY
);

CREATE TABLE tblAllegiance (
    AirforceName TEXT COLLATE NOCASE NOT NULL,
    Allegiance INTEGER PRIMARY KEY
);

-- Summaries of the mission files in the game's missions folder, gathered by the summary scan.
CREATE TABLE tblMissions (
    MissionID INTEGER PRIMARY KEY,
    Title TEXT COLLATE NOCASE,
    Summary TEXT COLLATE NOCASE,
    Objective TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    Date TEXT COLLATE NOCASE,
    Time TEXT COLLATE NOCASE,
    Reqrd REAL,
    Clouds REAL,
    Visibility REAL,
    Wind REAL,
    Map INTEGER,                                 -- Maps.Recnum
    Allegiance REAL,
    Filename TEXT COLLATE NOCASE
);

CREATE VIEW qryAirFields AS
SELECT RwyID, RwyLat, RwyLon, TypeID, Elevation, ROT, Units, Recnum, Name
FROM Airfields;

-- One layout unit per row with its stationary object; units of an unknown type stay in the list
-- with empty names, so every statement over a layout sees the same units.
CREATE VIEW qryGroundUnitDetails AS
SELECT t.ID AS ID, t.UnitType AS UnitType, s.FullName AS FullName, t.Points AS Points,
       t.Heading AS Heading, t.XOffset AS XOffset, t.YOffset AS YOffset, d.Damage AS Damage,
       t.DamageID AS DamageID, s.StationaryName AS StationaryName, s.Allegiance AS Allegiance,
       t.UnitKey AS UnitKey
FROM GrndTypes AS t
LEFT JOIN Stationary AS s ON s.UnitType = t.UnitType
LEFT JOIN tblDamage AS d ON d.DamageID = t.DamageID;

CREATE VIEW qryAllMovingUnits AS
SELECT a.AcID AS AcID, a.ShortName AS ShortName, a.LongName AS LongName, a.Family AS Family,
       a.Allegiance AS Allegiance, a.Gun AS Gun, a.Cannon AS Cannon, a.Rockets AS Rockets,
       a.Bombs AS Bombs, a.Add2Combo AS Add2Combo, g.AirforceName AS AirforceName,
       f.UnitRole AS UnitRole
FROM Aircraft AS a
LEFT JOIN tblFamily AS f ON f.Family = a.Family
LEFT JOIN tblAllegiance AS g ON g.Allegiance = a.Allegiance;

-- A layout's units with their offsets in metres (metric) or feet (imperial).
CREATE VIEW qryGUOffsetsMetric AS
SELECT t.ID AS ID, s.FullName AS FullName, t.XOffset AS XOffset, t.YOffset AS YOffset,
       t.XOffset * 1000.0 AS Expr1, t.YOffset * 1000.0 AS Expr2, n.IsDefault AS IsDefault,
       t.UnitKey AS UnitKey
FROM GrndTypes AS t
JOIN GrndNames AS n ON n.ID = t.ID
LEFT JOIN Stationary AS s ON s.UnitType = t.UnitType;

CREATE VIEW qryGUOffsetsImp AS
SELECT t.ID AS ID, s.FullName AS FullName, t.XOffset AS XOffset, t.YOffset AS YOffset,
       t.XOffset * 3280.8 AS Expr1, t.YOffset * 3280.8 AS Expr2, n.IsDefault AS IsDefault,
       t.UnitKey AS UnitKey
FROM GrndTypes AS t
JOIN GrndNames AS n ON n.ID = t.ID
LEFT JOIN Stationary AS s ON s.UnitType = t.UnitType;

-- The next free layout id, above every id that any layout or unit row carries.
CREATE VIEW qryNextGuID AS
SELECT COALESCE(MAX(ID), 0) + 1 AS NextID
FROM (SELECT ID FROM GrndNames UNION ALL SELECT ID FROM GrndTypes);

CREATE VIEW qryNextAcID AS
SELECT COALESCE(MAX(AcID), 0) + 1 AS NextID FROM Aircraft;
