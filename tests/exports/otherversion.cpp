// A DLL that holds nothing but the version resource of another major version.
