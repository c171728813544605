-- Database PASSWORD: the hospital's employee master, shared with the other
-- departmental clients. Password holds the scrambled password; LibraryRights
-- holds the user library's right letters ("A" administrator, "S" supervisor).
CREATE TABLE tbPasswordMain (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50),
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50),
    Initial VARCHAR(10),
    OriginalDepartment VARCHAR(10),
    Password VARCHAR(100),
    LibraryRights VARCHAR(20)
);
