-- Counters of generated keys (db::Connection::nextKey): each key is taken by
-- one UPDATE of its counter's row, which the database serialises, so two
-- workstations never take the same key.
CREATE TABLE tbVizivedurKeyCounters (
    CounterName VARCHAR(60) NOT NULL PRIMARY KEY,
    LastValue INTEGER NOT NULL
);
