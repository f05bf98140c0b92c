// The .NET side of the remoting-format tests: writes sample graphs with the runtime's own BinaryFormatter
// and reads back files that our writer made, printing every graph in one text form that the C++ tests
// print too. Built as CragmoorQuest.exe, version 1.1.70.0, so that the streams it writes carry the game's
// library name and the streams our writer makes resolve to these classes.
//
//   mono CragmoorQuest.exe samples DIR        sample graphs for the generic reader and writer tests
//   mono CragmoorQuest.exe print FILE         the graph of a stream, shared objects marked @id
//   mono CragmoorQuest.exe accounts DIR       save files (both levels) of sample accounts
//   mono CragmoorQuest.exe account FILE       the account of a save file, as a tree
//   mono CragmoorQuest.exe resave IN OUT      reads a save file and writes it again, both levels
//   mono CragmoorQuest.exe time N FILE        milliseconds per write and per read of the save file, N times
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.1.70.0")]

// ---- Sample classes of the generic tests ----

[Serializable]
public class Outer {
    [Serializable]
    public class Inner {
        public int x;
        public Inner next;
    }
}

[Serializable]
public class AllPrimitives {
    public bool b;
    public byte by;
    public char c;
    public decimal d;
    public double db;
    public short s;
    public int i;
    public long l;
    public sbyte sb;
    public float f;
    public TimeSpan ts;
    public DateTime dt;
    public ushort us;
    public uint ui;
    public ulong ul;
}

[Serializable]
public class Base {
    public int baseValue;
    private string secret;
    protected Outer.Inner guarded;
    public void SetSecret(string s, Outer.Inner g) { secret = s; guarded = g; }
}

[Serializable]
public class Sample : Base {
    public AllPrimitives prims;
    public string s1;
    public string s2;
    public Outer.Inner a;
    public Outer.Inner b;
    public List<Outer.Inner> list;
    public List<string> names;
    public List<string> noNames;
    public List<int> numbers;
    public object[] objs;
    public string[] strs;
    public int[] ints;
    public byte[] bytes;
    public Outer.Inner[] inners;
    public int[,] grid;
    public Sample parent;
    private int own;
    public void SetOwn(int v) { own = v; }
}

// ---- The game's save classes ----

[Serializable]
public class StrIntPair {
    public string key;
    public int val;
    public StrIntPair(string k, int v) { key = k; val = v; }
}

[Serializable]
public class SerializableTime {
    public int year;
    public int day;
    public int milliseconds;
    public SerializableTime(int y, int d, int ms) { year = y; day = d; milliseconds = ms; }
}

[Serializable]
public class TaskStruct {
    public string taskKey;
    public string taskLevelKey;
    public int diff;
    private bool isFinish;
    public TaskStruct(string k, string l, int d, bool f) { taskKey = k; taskLevelKey = l; diff = d; isFinish = f; }
}

[Serializable]
public class Account {
    [Serializable]
    public class CellInfo {
        public bool opened;
        public SerializableTime timeToComplete;
    }
    [Serializable]
    public class BuildInfo {
        public SerializableTime timeToComplete;
        public CellInfo[] cells;
    }
    [Serializable]
    public class ArtifactRecord {
        public StrIntPair artifact;
        public int floor;
        public int cell;
    }
    public SerializableTime createTime;
    public SerializableTime updateTime;
    public int coin;
    public List<BuildInfo> buildInfos;
    public List<StrIntPair> shards;
    public List<ArtifactRecord> artifacts;
    public int bestFloors;
    public int bestKills;
    public int bestRooms;
    public int bestCoins;
    public string completedTutorial;
}

[Serializable]
public class Account1 : Account {
    private List<StrIntPair> _recipeLevel;
    public void Set1(List<StrIntPair> r) { _recipeLevel = r; }
}

[Serializable]
public class Account2 : Account1 {
    private List<string> _unlockedArtifactSet;
    private string _currentHeroOfArtifactSet;
    private List<string> _checkpoints;
    public void Set2(List<string> u, string h, List<string> c) {
        _unlockedArtifactSet = u; _currentHeroOfArtifactSet = h; _checkpoints = c;
    }
}

[Serializable]
public class Account3 : Account2 {
    private int _compToolLevel;
    public void Set3(int v) { _compToolLevel = v; }
}

[Serializable]
public class Account4 : Account3 {
    private List<TaskStruct> _taskList;
    private SerializableTime _taskUpdateTime;
    public void Set4(List<TaskStruct> t, SerializableTime u) { _taskList = t; _taskUpdateTime = u; }
}

[Serializable]
public class AccountIOHandler {
    public int version;
    public byte[] data;
}

// ---- Printing ----

class Printer {
    readonly StringBuilder _out = new StringBuilder();
    readonly ObjectIDGenerator _ids = new ObjectIDGenerator();
    readonly bool _tree;

    Printer(bool tree) { _tree = tree; }

    public static string Print(object o, bool tree) {
        var p = new Printer(tree);
        p.Value(o);
        return p._out.ToString();
    }

    static string PrimitiveName(Type t) { return t.Name; }

    void Value(object o) {
        if (o == null) { _out.Append("null"); return; }
        Type t = o.GetType();
        if (t.IsPrimitive || o is decimal || o is TimeSpan || o is DateTime) { Primitive(o); return; }
        if (!_tree) {
            bool first;
            long id = _ids.GetId(o, out first);
            _out.Append('@').Append(id);
            if (!first) return;
            _out.Append(' ');
        }
        if (o is string) { _out.Append('"').Append((string)o).Append('"'); return; }
        var array = o as Array;
        if (array != null) {
            _out.Append(t.GetElementType().FullName).Append("[]").Append('[');
            for (int r = 0; r < array.Rank; ++r) {
                if (r > 0) _out.Append(',');
                _out.Append(array.GetLength(r));
            }
            _out.Append("]{");
            bool firstItem = true;
            foreach (object e in array) {
                if (!firstItem) _out.Append(',');
                firstItem = false;
                Value(e);
            }
            _out.Append('}');
            return;
        }
        MemberInfo[] members = FormatterServices.GetSerializableMembers(t);
        object[] values = FormatterServices.GetObjectData(o, members);
        _out.Append(t.FullName).Append('{');
        for (int i = 0; i < members.Length; ++i) {
            if (i > 0) _out.Append(',');
            _out.Append(members[i].Name).Append('=');
            Value(values[i]);
        }
        _out.Append('}');
    }

    void Primitive(object o) {
        string name = o.GetType().Name;
        string text;
        if (o is bool) text = (bool)o ? "true" : "false";
        else if (o is char) text = ((int)(char)o).ToString(CultureInfo.InvariantCulture);
        else if (o is double) text = BitConverter.DoubleToInt64Bits((double)o).ToString("x16");
        else if (o is float) text = BitConverter.ToInt32(BitConverter.GetBytes((float)o), 0).ToString("x8");
        else if (o is decimal) text = ((decimal)o).ToString(CultureInfo.InvariantCulture);
        else if (o is TimeSpan) text = ((TimeSpan)o).Ticks.ToString(CultureInfo.InvariantCulture);
        else if (o is DateTime) text = ((DateTime)o).Ticks.ToString(CultureInfo.InvariantCulture) + "/" + (int)((DateTime)o).Kind;
        else text = Convert.ToString(o, CultureInfo.InvariantCulture);
        _out.Append(name).Append(':').Append(text);
    }
}

// ---- Samples ----

static class Samples {
    static Outer.Inner Inner(int x) { var i = new Outer.Inner(); i.x = x; return i; }

    public static Sample Rich() {
        var s = new Sample();
        s.baseValue = -7;
        string shared = "shared text";
        var guarded = Inner(11);
        s.SetSecret(shared, guarded);
        s.SetOwn(99);
        var p = new AllPrimitives();
        p.b = true; p.by = 200; p.c = '\u00e9'; p.d = -12.345m; p.db = Math.PI; p.s = -300; p.i = int.MinValue;
        p.l = long.MaxValue; p.sb = -5; p.f = 1.5f; p.ts = TimeSpan.FromMilliseconds(1234567);
        p.dt = new DateTime(2017, 2, 1, 1, 2, 3, DateTimeKind.Utc); p.us = 65535; p.ui = 4000000000; p.ul = ulong.MaxValue;
        s.prims = p;
        s.s1 = shared;
        s.s2 = shared;
        s.a = Inner(1);
        s.a.next = s.a;
        s.b = s.a;
        s.list = new List<Outer.Inner>();
        for (int i = 0; i < 5; ++i) s.list.Add(i == 2 ? guarded : Inner(100 + i));
        s.names = new List<string> { "alpha", shared, "\u4e2d\u6587 \u00fc", "" };
        s.noNames = new List<string>();
        s.numbers = new List<int> { 3, 1, 4 };
        s.objs = new object[] { 42, "boxed", null, null, null, 2.5, true, s.a, null };
        s.strs = new string[300 + 2];
        s.strs[0] = "first";
        s.strs[301] = shared;
        s.ints = new int[] { 1, -1, int.MaxValue };
        s.bytes = new byte[] { 0, 1, 2, 255 };
        s.inners = new Outer.Inner[] { s.a, null, Inner(5), null, null };
        s.grid = new int[2, 3] { { 1, 2, 3 }, { 4, 5, 6 } };
        s.parent = s;
        return s;
    }

    public static Outer.Inner Chain(int length) {
        Outer.Inner head = null;
        for (int i = 0; i < length; ++i) { var n = Inner(i); n.next = head; head = n; }
        return head;
    }

    static SerializableTime T(int y, int d, int ms) { return new SerializableTime(y, d, ms); }

    static Account.BuildInfo Floor(SerializableTime done, int openCells, SerializableTime cellTime) {
        var b = new Account.BuildInfo();
        b.timeToComplete = done;
        b.cells = new Account.CellInfo[6];
        for (int i = 0; i < 6; ++i) {
            b.cells[i] = new Account.CellInfo();
            if (i < openCells) { b.cells[i].opened = true; b.cells[i].timeToComplete = i == 0 ? done : cellTime; }
        }
        return b;
    }

    static void FillBase(Account a, bool rich) {
        a.createTime = T(2017, 32, 3723000);
        a.updateTime = T(2018, 365, 86399000);
        a.coin = rich ? 12345 : 20;
        a.buildInfos = new List<Account.BuildInfo>();
        a.shards = new List<StrIntPair> { new StrIntPair("shard1", 1) };
        a.artifacts = new List<Account.ArtifactRecord>();
        a.completedTutorial = "";
        if (!rich) { a.buildInfos.Add(Floor(T(2017, 32, 3723000), 1, null)); return; }
        var sharedCellTime = T(2018, 2, 60000);
        a.buildInfos.Add(Floor(T(2017, 40, 0), 6, sharedCellTime));
        a.buildInfos.Add(Floor(T(2017, 50, 1000), 3, sharedCellTime));
        a.buildInfos.Add(Floor(T(2018, 1, 5000), 1, null));
        a.shards.Add(new StrIntPair("shard2", 0));
        a.shards.Add(new StrIntPair("shard3", 17));
        for (int i = 0; i < 4; ++i) {
            var r = new Account.ArtifactRecord();
            r.artifact = new StrIntPair("artifact" + (i + 1), 3 + i);
            r.floor = i < 2 ? 0 : -1;
            r.cell = i < 2 ? i + 1 : -1;
            a.artifacts.Add(r);
        }
        a.bestFloors = 12; a.bestKills = 87; a.bestRooms = 240; a.bestCoins = 999;
        a.completedTutorial = "tutorial_build \"home\"\n\u00e9\u4e2d";
    }

    public static Dictionary<string, Account> Accounts() {
        var all = new Dictionary<string, Account>();

        var fresh = new Account4();
        FillBase(fresh, false);
        fresh.Set1(new List<StrIntPair>());
        fresh.Set2(new List<string>(), null, new List<string>());
        fresh.Set4(new List<TaskStruct>(), null);
        all["fresh"] = fresh;

        var rich = new Account4();
        FillBase(rich, true);
        var recipes = new List<StrIntPair> { new StrIntPair("recipe_sword", 2), rich.shards[2], new StrIntPair("recipe_bow", 1) };
        rich.Set1(recipes);
        rich.Set2(new List<string> { "set_knight", "set_mage" }, "set_mage", new List<string> { "cp_5", "cp_10", "cp_15", "cp_20", "cp_25" });
        rich.Set3(3);
        rich.Set4(new List<TaskStruct> { new TaskStruct("task_a", "tl_easy", 1, false), new TaskStruct("task_b", "tl_hard", 3, true) }, T(2018, 366, 0));
        all["rich"] = rich;

        // Null strings everywhere a string can stand, beside empty ones: both must survive apart.
        var nulls = new Account4();
        FillBase(nulls, false);
        nulls.completedTutorial = null;
        nulls.shards.Add(new StrIntPair(null, 4));
        nulls.shards.Add(new StrIntPair("", 2));
        var lost = new Account.ArtifactRecord();
        lost.artifact = new StrIntPair(null, 1);
        lost.floor = -1; lost.cell = -1;
        nulls.artifacts.Add(lost);
        nulls.Set1(new List<StrIntPair>());
        nulls.Set2(new List<string> { "set_knight", null, "" }, null, new List<string> { null });
        nulls.Set4(new List<TaskStruct> { new TaskStruct(null, "", 2, false) }, null);
        all["nulls"] = nulls;

        var old2 = new Account2();
        FillBase(old2, true);
        old2.Set1(new List<StrIntPair> { new StrIntPair("recipe_sword", 1) });
        old2.Set2(new List<string> { "set_knight" }, "set_knight", null);
        all["account2"] = old2;

        var old1 = new Account1();
        FillBase(old1, false);
        old1.Set1(new List<StrIntPair>());
        all["account1"] = old1;

        var old0 = new Account();
        FillBase(old0, false);
        all["account0"] = old0;
        return all;
    }
}

// ---- Entry ----

static class Program {
    static byte[] Serialize(object o) {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, o);
        return ms.ToArray();
    }

    static object Deserialize(byte[] bytes) {
        return new BinaryFormatter().Deserialize(new MemoryStream(bytes));
    }

    static byte[] SaveBytes(Account a) {
        var h = new AccountIOHandler();
        h.version = 101070;
        h.data = Serialize(a);
        return Serialize(h);
    }

    static Account LoadAccount(byte[] bytes) {
        var h = (AccountIOHandler)Deserialize(bytes);
        return (Account)Deserialize(h.data);
    }

    static int Main(string[] args) {
        try {
            switch (args.Length > 0 ? args[0] : "") {
            case "samples":
                Directory.CreateDirectory(args[1]);
                File.WriteAllBytes(Path.Combine(args[1], "rich.bin"), Serialize(Samples.Rich()));
                File.WriteAllBytes(Path.Combine(args[1], "chain.bin"), Serialize(Samples.Chain(40)));
                File.WriteAllBytes(Path.Combine(args[1], "string.bin"), Serialize("just a string"));
                return 0;
            case "print":
                Console.Out.Write(Printer.Print(Deserialize(File.ReadAllBytes(args[1])), false));
                return 0;
            case "accounts":
                Directory.CreateDirectory(args[1]);
                foreach (var kv in Samples.Accounts())
                    File.WriteAllBytes(Path.Combine(args[1], kv.Key + ".sav"), SaveBytes(kv.Value));
                return 0;
            case "account": {
                var h = (AccountIOHandler)Deserialize(File.ReadAllBytes(args[1]));
                Console.Out.Write("version=" + h.version + "\n" + Printer.Print(Deserialize(h.data), true));
                return 0;
            }
            case "resave":
                File.WriteAllBytes(args[2], SaveBytes(LoadAccount(File.ReadAllBytes(args[1]))));
                return 0;
            case "time": {
                int n = int.Parse(args[1]);
                byte[] bytes = File.ReadAllBytes(args[2]);
                Account a = LoadAccount(bytes);
                var sw = System.Diagnostics.Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) SaveBytes(a);
                double write = sw.Elapsed.TotalMilliseconds / n;
                sw.Restart();
                for (int i = 0; i < n; ++i) LoadAccount(bytes);
                double read = sw.Elapsed.TotalMilliseconds / n;
                Console.Out.WriteLine(string.Format(CultureInfo.InvariantCulture, "write {0:F4} ms, read {1:F4} ms", write, read));
                return 0;
            }
            default:
                Console.Error.WriteLine("usage: samples DIR | print FILE | accounts DIR | account FILE | resave IN OUT | time N FILE");
                return 2;
            }
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
