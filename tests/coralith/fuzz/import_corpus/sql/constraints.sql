create temporary table t ("key" text, [index] int, a int, CONSTRAINT pk PRIMARY KEY (a), FOREIGN KEY (a) REFERENCES Users (x), UNIQUE KEY (a));
-- CREATE TABLE hidden (x int);
/* open comment