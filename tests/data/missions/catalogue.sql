-- Rows the reader's missions need besides the writer's test catalogue: layout 9 names a unit
-- total but has no units; 20 is a default airfield layout of two hangars; 21 has the sum of two
-- flak guns from other types.
INSERT INTO Stationary (FullName, UnitType, StationaryName, Allegiance) VALUES ('Hangar', 4003, 'hangar', 1);
INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES
    (9, 'Ghost', 8003, 0, 1), (20, 'Dispersal', 8006, 1, 2), (21, 'Pair', 8004, 0, 1);
INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, DamageID) VALUES
    (20, 4003, 1, 0, 0, 0, 0), (20, 4003, 1, 0, 0.1, 0, 0),
    (21, 4001, 1, 0, 0, 0, 0), (21, 4003, 1, 0, 0.1, 0, 0);
