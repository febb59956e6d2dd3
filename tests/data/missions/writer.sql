-- The writer's test catalogue, which with the rows of catalogue.sql beside it is what the
-- missions of this folder are written against (tests, the reader's fuzz target and the load
-- benchmark read it): the maps, three aircraft, five airfields, the stationary types and the layouts.
INSERT INTO tblDamage (DamageID, Damage) VALUES (0, 'None'), (1, 'Smoke'), (2, 'Fire');
INSERT INTO Aircraft (AcID, ShortName, Family, Allegiance, Gun, Cannon, Rockets, Bombs) VALUES
    (12, 'Spit_Mk1', 1, 1, 2400, 60, 8, 250),
    (999, 'Bf109e', 1, 2, 2000, 120, 0, 0),
    (1001, 'He111h', 2, 2, 3000, 0, 0, 4409);
INSERT INTO Maps (Recnum, Name, Top, "Left", Bottom, "Right") VALUES
    (1, 'Map1Bob', 52.4667, 1.6333, 49.9333, -2.4833), (2, 'Map2Bob', 51.3667, 2.5167, 48.5333, -2.0667),
    (3, 'Map3Bob', 51.7667, 0.6, 50.5, -1.45), (4, 'Map4Bob', 51.85, 3.2, 49.1667, -1.1833),
    (5, 'Map1BfE', 55.55, 3.9333, 44.2167, -13.5833), (6, 'Map2BfE', 53.0167, 4.0, 47.3, -4.2),
    (7, 'Map3BfE', 50.4667, 4.1333, 45.3833, -2.05), (8, 'Map4BfE', 54.5667, -3.6, 47.4, -14.2833);
INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, TypeID, Elevation, ROT, Name, Units) VALUES
    (1, 991, 51.0, -1.0, 1, 100, 90, 'Airfield 1', 2),
    (2, 992, 51.1, -0.5, 1, 110, 180, 'Airfield 2', 2),
    (3, 999, 50.9, 1.5, 2, 20, 270.5, 'Airfield 3', 4),
    (4, 994, 51.3, 0.2, 1, 130, 360, 'Airfield 4', 2),
    (5, 1001, 51.2, 0.05, 1, 180, 245, 'Airfield A', 3);
INSERT INTO frmNames (frmID, TotalUnits) VALUES (7000, 3), (7002, 3);
INSERT INTO frmPatterns (frmID, frmPos, frmX, frmY, frmZ) VALUES
    (7000, 0, 0, 0, 0), (7000, 1, 40, -40, 0), (7000, 2, 80, -80, 12.5);
INSERT INTO Stationary (FullName, UnitType, StationaryName, Allegiance) VALUES
    ('Barn', 4001, 'barn_small', 1), ('Flak 88', 4002, 'flak88', 2);
INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES
    (7, 'Farm', 8003, 0, 1), (8, 'Empty Field', 0, 0, 1);
INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, DamageID) VALUES
    (7, 4001, 1, 0, 0, 0, 0),
    (7, 4002, 0, 90, 0.1, -0.2, 0);
